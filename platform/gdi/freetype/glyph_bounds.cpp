#include "platform/gdi/freetype/glyph_bounds.h"

#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace rf::gdi {

namespace {

// A whole sfnt table, or nothing.
std::vector<std::uint8_t> LoadTable(FT_Face face, FT_ULong tag) {
  FT_ULong length = 0;
  if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0 || length == 0) return {};
  std::vector<std::uint8_t> table(length);
  if (FT_Load_Sfnt_Table(face, tag, 0, table.data(), &length) != 0) return {};
  return table;
}

std::uint32_t ReadU16(const FT_Byte* at) { return (static_cast<std::uint32_t>(at[0]) << 8) | at[1]; }

std::uint32_t ReadU32(const FT_Byte* at) { return (ReadU16(at) << 16) | ReadU16(at + 2); }

// A table of the face where the face's data lies whole in memory (a mapped file or a font in
// memory): read in place it costs no copy and no call per glyph. Empty where the data is not
// there as a plain sfnt, or where the table is not the one FreeType found.
std::span<const FT_Byte> TableInPlace(FT_Face face, FT_ULong wanted) {
  const FT_Stream stream = face->stream;
  // Only a stream without a read call lies whole in memory; a stream read through calls may
  // still point at a frame it has since given back.
  if (stream == nullptr || stream->read != nullptr || stream->base == nullptr) return {};
  const std::span<const FT_Byte> data(stream->base, stream->size);
  std::size_t start = 0;
  if (data.size() >= 12 && ReadU32(data.data()) == TTAG_ttcf) {
    const std::size_t index = static_cast<std::size_t>(face->face_index & 0xFFFF);
    if (index >= ReadU32(data.data() + 8) || 12 + 4 * (index + 1) > data.size()) return {};
    start = ReadU32(data.data() + 12 + 4 * index);
  }
  if (start > data.size() || data.size() - start < 12) return {};
  const std::uint32_t version = ReadU32(data.data() + start);
  if (version != 0x00010000 && version != TTAG_true) return {};
  const std::size_t tables = ReadU16(data.data() + start + 4);
  if ((data.size() - start - 12) / 16 < tables) return {};

  FT_ULong expected = 0;
  for (FT_UInt i = 0;; ++i) {
    FT_ULong tag = 0;
    FT_ULong length = 0;
    if (FT_Sfnt_Table_Info(face, i, &tag, &length) != 0) return {};
    if (tag == wanted) {
      expected = length;
      break;
    }
  }
  for (std::size_t i = 0; i < tables; ++i) {
    const FT_Byte* record = data.data() + start + 12 + 16 * i;
    if (ReadU32(record) != wanted) continue;
    const std::size_t offset = ReadU32(record + 8);
    const std::size_t length = ReadU32(record + 12);
    if (length != expected || offset > data.size() || data.size() - offset < length) return {};
    return data.subspan(offset, length);
  }
  return {};
}

}  // namespace

DesignExtent FindDesignExtent(FT_Face face) {
  DesignExtent extent;
  const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
  if (head == nullptr) return extent;
  std::vector<std::uint8_t> locaCopy;
  std::span<const FT_Byte> loca = TableInPlace(face, TTAG_loca);
  if (loca.empty()) loca = locaCopy = LoadTable(face, TTAG_loca);
  if (loca.empty()) return extent;
  const bool longOffsets = head->Index_To_Loc_Format != 0;
  const std::span<const FT_Byte> glyf = TableInPlace(face, TTAG_glyf);

  // Each glyph's description begins with its contour count and its box: xMin, yMin, xMax, yMax.
  constexpr std::size_t kBoxEnd = 10;
  std::array<FT_Byte, kBoxEnd> copied;
  const auto consider = [&](FT_UInt index) {
    const std::size_t entry = longOffsets ? 4u * index : 2u * index;
    if (entry + (longOffsets ? 8u : 4u) > loca.size()) return;
    const FT_Byte* at = loca.data() + entry;
    const std::size_t start = longOffsets ? ReadU32(at) : 2u * ReadU16(at);
    const std::size_t end = longOffsets ? ReadU32(at + 4) : 2u * ReadU16(at + 2);
    if (end < start + kBoxEnd) return;  // an empty glyph has no box
    const FT_Byte* box = nullptr;
    if (!glyf.empty()) {
      if (start > glyf.size() || glyf.size() - start < kBoxEnd) return;
      box = glyf.data() + start;
    } else {
      // Only the box is read: the whole table would be megabytes for a Korean face.
      FT_ULong length = kBoxEnd;
      if (FT_Load_Sfnt_Table(face, TTAG_glyf, static_cast<FT_Long>(start), copied.data(), &length) != 0) return;
      box = copied.data();
    }
    extent.top = std::max<int>(extent.top, static_cast<std::int16_t>(ReadU16(box + 8)));
    extent.bottom = std::max<int>(extent.bottom, -static_cast<std::int16_t>(ReadU16(box + 4)));
  };
  // The characters of each range that the face has, walked through its character map in one
  // pass rather than looked up one by one.
  const auto considerRange = [&](FT_ULong first, FT_ULong last) {
    FT_UInt index = 0;
    for (FT_ULong code = FT_Get_Next_Char(face, first - 1, &index); index != 0 && code <= last;
         code = FT_Get_Next_Char(face, code, &index)) {
      consider(index);
    }
  };
  considerRange(0x21, 0x7E);
  considerRange(0xAC00, 0xD7A3);
  return extent;
}

}  // namespace rf::gdi
