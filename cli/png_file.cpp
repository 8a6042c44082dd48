/*
 * Encodes an RGB buffer as PNG through libpng. Both WritePng overloads check the buffer first and
 * then share WriteRows; they differ in who owns the stream, as the path overload opens and closes
 * its own file while the other leaves the caller's stream open.
 */
#include "cli/png_file.h"

#include <png.h>

#include <cerrno>
#include <memory>

#include "cli/picture_problem.h"

namespace rf::cli {

namespace {

struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  // Runs on every return from WriteRows, also when only one of the two structures, or neither, was
  // made.
  ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool HasImage(int width, int height, const std::vector<std::uint8_t>& rgb) {
  // Widening before the product keeps it out of int arithmetic. A 100 by 50 image needs 15000
  // bytes; a longer buffer passes and its tail is ignored.
  return width > 0 && height > 0 && rgb.size() >= static_cast<std::size_t>(width) * height * 3;
}

// The stream's own error when it has one, else the encoder's.
std::error_code WriteFailure(std::FILE* stream, int savedErrno) {
  if (std::ferror(stream) != 0 && savedErrno != 0) return {savedErrno, std::generic_category()};
  return PictureProblem::kEncodingFailed;
}

Result WriteRows(std::FILE* stream, int width, int height, const std::vector<std::uint8_t>& rgb) {
  PngWriter writer;
  writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (writer.png != nullptr) writer.info = png_create_info_struct(writer.png);
  if (writer.png == nullptr || writer.info == nullptr) return {PictureProblem::kEncoderUnavailable};
  // Cleared so that WriteFailure does not take an older error for this stream's.
  errno = 0;
  // libpng reports errors by jumping back here; nothing made after this point needs cleaning up.
  if (setjmp(png_jmpbuf(writer.png))) return {WriteFailure(stream, errno)};
  png_init_io(writer.png, stream);
  png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(writer.png, writer.info);
  // Rows are packed without padding: at width 100, row 2 starts at byte 600.
  for (int y = 0; y < height; ++y) png_write_row(writer.png, rgb.data() + static_cast<std::size_t>(y) * width * 3);
  png_write_end(writer.png, nullptr);
  // Brings out errors of bytes still buffered while they can be returned.
  if (std::fflush(stream) != 0) return {WriteFailure(stream, errno)};
  return {};
}

}  // namespace

Result WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
  // Tested before the open, because "wb" would empty an existing file even with nothing to draw.
  if (!HasImage(width, height, rgb)) return {PictureProblem::kNoImage};
  errno = 0;
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return {std::error_code(errno != 0 ? errno : EIO, std::generic_category())};
  return WriteRows(file.get(), width, height, rgb);
}

Result WritePng(std::FILE* stream, int width, int height, const std::vector<std::uint8_t>& rgb) {
  if (!HasImage(width, height, rgb)) return {PictureProblem::kNoImage};
  return WriteRows(stream, width, height, rgb);
}

}  // namespace rf::cli
