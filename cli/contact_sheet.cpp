/*
 * Decodes the bitmaps of a catalogue's generated entries into top-down RGB and copies them into
 * one grid, whose cells all have the size of the widest and the tallest picture plus a gap. A
 * bitmap that cannot be read is passed over, and the sheet fails for want of pictures only when
 * none is left. The check of the target path is a separate call that the writing does not make
 * itself.
 */
#include "cli/contact_sheet.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "catalogue/catalogue_reader.h"
#include "cli/picture_problem.h"
#include "cli/png_file.h"
#include "platform/read_file.h"
#include "platform/text.h"

namespace rf::cli {

namespace fs = std::filesystem;

namespace {

constexpr int kColumns = 32;
constexpr int kGap = 2;
constexpr int kMaxSide = 512;
// The largest bitmap of that size: its header and rows.
constexpr std::size_t kMaxBitmapBytes = 54 + 3 * (kMaxSide + 1) * kMaxSide;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // top-down rows
};

// Little-endian. The caller makes sure that four bytes follow `at`. Without the casts a byte such
// as 0xFF could be negative and set all the higher bits.
std::uint32_t Read32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8) |
                                    (static_cast<unsigned char>(b[at + 2]) << 16) |
                                    (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24));
}

// A 24-bit bottom-up bitmap as the program writes them; nothing for anything else.
std::optional<Picture> ReadBitmap(const fs::path& file) {
  std::string bytes;
  if (ReadRegularFile(file, LastLink::Follow, kMaxBitmapBytes, bytes)) return std::nullopt;
  // 54 bytes hold both headers, so the fields read below, the last ending at byte 31, are present.
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
  const auto width = static_cast<std::int32_t>(Read32(bytes, 18));
  const auto height = static_cast<std::int32_t>(Read32(bytes, 22));
  const std::uint32_t offset = Read32(bytes, 10);
  // A negative height, which marks a top-down bitmap, is refused here too. The mask keeps the two
  // bytes of the bit depth and drops the field after them.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || (Read32(bytes, 28) & 0xFFFF) != 24) {
    return std::nullopt;
  }
  // Rows are padded to four bytes: a width of 5 has 15 bytes of pixels and a stride of 16.
  const std::size_t stride = ((24 * static_cast<std::size_t>(width) + 31) / 32) * 4;
  // The offset is checked first, so that the subtraction cannot wrap around.
  if (offset > bytes.size() || bytes.size() - offset < stride * static_cast<std::size_t>(height)) return std::nullopt;
  Picture picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
  for (int y = 0; y < height; ++y) {
    // The file's last row is the top of the picture.
    const std::size_t row = offset + stride * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      for (int k = 0; k < 3; ++k) {
        // The file stores blue, green, red; 2 - k turns them round.
        picture.rgb[(static_cast<std::size_t>(y) * width + x) * 3 + k] = static_cast<std::uint8_t>(bytes[row + x * 3 + 2 - k]);
      }
    }
  }
  return picture;
}

}  // namespace

Result WriteContactSheet(const fs::path& emoticonFolder, const fs::path& png) {
  std::vector<Picture> pictures;
  for (const CatalogueEntry& entry : ReadCatalogue(emoticonFolder).entries) {
    const std::u16string* file = FileOf(entry);
    if (file == nullptr || !IsGenerated(entry)) continue;
    if (auto picture = ReadBitmap(emoticonFolder / Utf16ToPath(*file + u".bmp"))) pictures.push_back(std::move(*picture));
  }
  if (pictures.empty()) return {PictureProblem::kNoGeneratedPictures};
  int cellWidth = 0, cellHeight = 0;
  for (const auto& p : pictures) {
    cellWidth = std::max(cellWidth, p.width);
    cellHeight = std::max(cellHeight, p.height);
  }
  cellWidth += kGap;
  cellHeight += kGap;
  const int columns = std::min<int>(kColumns, static_cast<int>(pictures.size()));
  // Rounded up: 33 pictures in 32 columns take 2 rows. The list is not empty here, so columns is
  // at least 1.
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  // Each cell carries the gap on its right and below; the extra one is the left or top margin.
  const int width = columns * cellWidth + kGap;
  const int height = rows * cellHeight + kGap;
  // The grey stays visible in the gaps and beside pictures smaller than their cell.
  std::vector<std::uint8_t> canvas(static_cast<std::size_t>(width) * height * 3, 0xE0);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const int left = kGap + static_cast<int>(i % columns) * cellWidth;
    const int top = kGap + static_cast<int>(i / columns) * cellHeight;
    const Picture& p = pictures[i];
    for (int y = 0; y < p.height; ++y) {
      std::copy_n(p.rgb.begin() + static_cast<std::ptrdiff_t>(y) * p.width * 3, p.width * 3,
                  canvas.begin() + (static_cast<std::ptrdiff_t>(top + y) * width + left) * 3);
    }
  }

  return WritePng(png, width, height, canvas);
}

Result CanWriteContactSheet(const fs::path& png) {
  std::error_code ec;
  if (fs::is_directory(png, ec)) return {PictureProblem::kIsAFolder};
  // Asked before the opening, which may create the file. The link itself is looked at, so a
  // dangling link counts as existing and is not removed below.
  const bool existed = fs::exists(fs::symlink_status(png, ec));
  errno = 0;
  // Append mode keeps what a file holds. The stream is a temporary, closed before the removal.
  if (!std::ofstream(png, std::ios::binary | std::ios::app)) {
    return {std::error_code(errno != 0 ? errno : EACCES, std::generic_category())};
  }
  if (!existed) fs::remove(png, ec);
  return {};
}

}  // namespace rf::cli
