/*
 * Writes a block of RGB bytes as a PNG, either to a new file or to a stream that is already open.
 * Both ways check the size first and then share one libpng routine. That routine leaves the error
 * text empty when the writing itself fails, so each caller can name its own destination.
 */
#include "cli/png_file.h"

#include <png.h>

#include <memory>

namespace rf::cli {

namespace {

struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  // Runs on each return from WriteRows; libpng accepts pointers that are still null.
  ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool HasImage(int width, int height, const std::vector<std::uint8_t>& rgb) {
  // The cast comes first so that the product is not computed in int. A 247 by 48 picture needs
  // 35568 bytes, and extra bytes are ignored.
  return width > 0 && height > 0 && rgb.size() >= static_cast<std::size_t>(width) * height * 3;
}

// False, the error left to the caller to name, when libpng or the stream fails.
bool WriteRows(std::FILE* stream, int width, int height, const std::vector<std::uint8_t>& rgb, std::string& error) {
  PngWriter writer;
  writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (writer.png != nullptr) writer.info = png_create_info_struct(writer.png);
  if (writer.png == nullptr || writer.info == nullptr) {
    error = "cannot start the PNG writer";
    return false;
  }
  // libpng reports errors by jumping back here; nothing made after this point needs cleaning up.
  if (setjmp(png_jmpbuf(writer.png))) return false;
  png_init_io(writer.png, stream);
  png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(writer.png, writer.info);
  // Rows are packed without padding: at width 247, row 2 starts at byte 1482.
  for (int y = 0; y < height; ++y) png_write_row(writer.png, rgb.data() + static_cast<std::size_t>(y) * width * 3);
  png_write_end(writer.png, nullptr);
  // Flushing brings out a failure to write buffered bytes while it can still be reported.
  return std::fflush(stream) == 0;
}

}  // namespace

bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgb,
              std::string& error) {
  if (!HasImage(width, height, rgb)) {
    error = "no image to write";
    return false;
  }
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "cannot create " + path.string();
    return false;
  }
  if (!WriteRows(file.get(), width, height, rgb, error)) {
    if (error.empty()) error = "cannot write " + path.string();
    return false;
  }
  return true;
}

// The stream stays open, since it belongs to the caller.
bool WritePng(std::FILE* stream, int width, int height, const std::vector<std::uint8_t>& rgb, std::string& error) {
  if (!HasImage(width, height, rgb)) {
    error = "no image to write";
    return false;
  }
  if (!WriteRows(stream, width, height, rgb, error)) {
    if (error.empty()) error = "cannot write the picture to the standard output";
    return false;
  }
  return true;
}

}  // namespace rf::cli
