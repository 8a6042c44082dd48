#include "platform/gdi/freetype/glyph_bounds.h"

#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cstdint>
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

std::uint32_t ReadU16(const std::vector<std::uint8_t>& data, std::size_t at) {
  return (static_cast<std::uint32_t>(data[at]) << 8) | data[at + 1];
}

std::uint32_t ReadU32(const std::vector<std::uint8_t>& data, std::size_t at) { return (ReadU16(data, at) << 16) | ReadU16(data, at + 2); }

std::int16_t ReadS16(const std::vector<std::uint8_t>& data, std::size_t at) { return static_cast<std::int16_t>(ReadU16(data, at)); }

}  // namespace

DesignExtent FindDesignExtent(FT_Face face) {
  DesignExtent extent;
  const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
  if (head == nullptr) return extent;
  const std::vector<std::uint8_t> loca = LoadTable(face, TTAG_loca);
  if (loca.empty()) return extent;
  const bool longOffsets = head->Index_To_Loc_Format != 0;

  // Each glyph's description begins with its contour count and its box: xMin, yMin, xMax, yMax.
  constexpr std::size_t kBoxEnd = 10;
  std::vector<std::uint8_t> box(kBoxEnd);
  const auto consider = [&](FT_ULong code) {
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0) return;
    const std::size_t entry = longOffsets ? 4u * index : 2u * index;
    if (entry + (longOffsets ? 8u : 4u) > loca.size()) return;
    const std::size_t start = longOffsets ? ReadU32(loca, entry) : 2u * ReadU16(loca, entry);
    const std::size_t end = longOffsets ? ReadU32(loca, entry + 4) : 2u * ReadU16(loca, entry + 2);
    if (end < start + kBoxEnd) return;  // an empty glyph has no box
    // Only the box is read: the whole table would be megabytes for a Korean face.
    FT_ULong length = kBoxEnd;
    if (FT_Load_Sfnt_Table(face, TTAG_glyf, static_cast<FT_Long>(start), box.data(), &length) != 0) return;
    extent.top = std::max<int>(extent.top, ReadS16(box, 8));
    extent.bottom = std::max<int>(extent.bottom, -ReadS16(box, 4));
  };
  for (FT_ULong code = 0x21; code < 0x7F; ++code) consider(code);
  for (FT_ULong code = 0xAC00; code <= 0xD7A3; ++code) consider(code);
  return extent;
}

}  // namespace rf::gdi
