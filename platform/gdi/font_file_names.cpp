/*
 * Reads the family names out of a font's bytes by walking from the face offsets to each face's
 * table directory, then to its name table and the records in it. Every read of the data goes
 * through U16 or U32, which give nothing outside the range, so a damaged file ends a loop or
 * yields an empty result. WithFamilyName uses the same lookup the other way round: it appends a
 * freshly built name table and rewrites the directory entry that FindTable located. AnswersTo
 * compares a wanted name with the families collected this way.
 */
#include "platform/gdi/font_file_names.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "platform/read_file.h"
#include "platform/text.h"

namespace rf::gdi {

namespace {

constexpr std::size_t kMaxFaceName = 31;
constexpr std::uint16_t kWindowsPlatform = 3;
constexpr std::uint16_t kSymbolEncoding = 0;
constexpr std::uint16_t kUnicodeBmpEncoding = 1;
constexpr std::uint16_t kKoreanLanguage = 0x0412;
constexpr std::uint16_t kEnglishLanguage = 0x0409;
constexpr std::uint16_t kFamilyNameId = 1;
constexpr std::uint16_t kFullNameId = 4;
// Only written, by NameTable; reading takes families from name id 1 alone.
constexpr std::uint16_t kTypographicFamilyNameId = 16;
constexpr std::uint32_t kNameTag = 0x6E616D65;  // 'name'

// Big-endian reads that stay inside the data: nothing when the range is not there.
std::optional<std::uint16_t> U16(std::span<const std::uint8_t> data, std::size_t at) {
  // The first test keeps the subtraction from wrapping below zero. With 5 bytes and `at` 4, one
  // byte is left and the result is nothing.
  if (at > data.size() || data.size() - at < 2) return std::nullopt;
  return static_cast<std::uint16_t>((data[at] << 8) | data[at + 1]);
}
std::optional<std::uint32_t> U32(std::span<const std::uint8_t> data, std::size_t at) {
  if (at > data.size() || data.size() - at < 4) return std::nullopt;
  return (static_cast<std::uint32_t>(data[at]) << 24) | (static_cast<std::uint32_t>(data[at + 1]) << 16) |
         (static_cast<std::uint32_t>(data[at + 2]) << 8) | data[at + 3];
}

// Unlike the reads, the writes check no bounds: `out` must already reach past `at` + 1.
void PutU16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t value) {
  out[at] = static_cast<std::uint8_t>(value >> 8);
  out[at + 1] = static_cast<std::uint8_t>(value);
}
void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  PutU16(out, at, static_cast<std::uint16_t>(value >> 16));
  PutU16(out, at + 2, static_cast<std::uint16_t>(value));
}

bool IsSfntVersion(std::uint32_t version) {
  return version == 0x00010000 || version == 0x4F54544F /* OTTO */ || version == 0x74727565 /* true */;
}

// Where one face's table directory starts: the file's start, or each entry of a collection.
std::vector<std::size_t> FaceOffsets(std::span<const std::uint8_t> data) {
  const auto tag = U32(data, 0);
  if (!tag) return {};
  if (IsSfntVersion(*tag)) return {0};
  if (*tag != 0x74746366 /* ttcf */) return {};
  std::vector<std::size_t> offsets;
  const std::uint32_t count = U32(data, 8).value_or(0);
  for (std::uint32_t i = 0; i < count; ++i) {
    // The offsets follow a 12-byte header, at 12, 16, 20 and so on. The count comes from the file,
    // so the loop ends at the first offset that is not there, and nothing is reserved by it.
    const auto offset = U32(data, 12 + 4 * static_cast<std::size_t>(i));
    if (!offset) break;
    offsets.push_back(*offset);
  }
  return offsets;
}

// The place of the entry is kept beside the table's range so that WithFamilyName can overwrite the
// entry. Both positions count from the start of the data, not of the face.
struct TableEntry {
  std::size_t directoryAt = 0;  // of the entry itself
  std::size_t offset = 0;
  std::size_t length = 0;
};

std::optional<TableEntry> FindTable(std::span<const std::uint8_t> data, std::size_t face, std::uint32_t wanted) {
  const auto version = U32(data, face);
  const auto count = U16(data, face + 4);
  if (!version || !IsSfntVersion(*version) || !count) return std::nullopt;
  for (std::size_t i = 0; i < *count; ++i) {
    // Entries of 16 bytes follow the 12-byte header: for a face at 0, entry 2 is at 12 + 32 = 44.
    const std::size_t at = face + 12 + 16 * i;
    const auto tag = U32(data, at);
    const auto offset = U32(data, at + 8);
    const auto length = U32(data, at + 12);
    if (!tag || !offset || !length) return std::nullopt;
    if (*tag != wanted) continue;
    // Comparing with what is left after the offset avoids a sum that could overflow. Once this
    // passes, subspan on the result stays inside the data.
    if (*offset > data.size() || data.size() - *offset < *length) return std::nullopt;
    return TableEntry{at, *offset, *length};
  }
  return std::nullopt;
}

std::u16string Truncated(std::u16string name) {
  if (name.size() > kMaxFaceName) name.resize(kMaxFaceName);
  return name;
}

}  // namespace

FaceFamilyNames FamilyNamesOfNameTable(std::span<const std::uint8_t> name) {
  FaceFamilyNames names;
  const std::uint16_t count = U16(name, 2).value_or(0);
  const std::size_t strings = U16(name, 4).value_or(0);
  std::u16string korean;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t record = 6 + 12 * i;
    const auto platform = U16(name, record);
    const auto encoding = U16(name, record + 2);
    const auto language = U16(name, record + 4);
    const auto id = U16(name, record + 6);
    const auto length = U16(name, record + 8);
    const auto offset = U16(name, record + 10);
    // A record cut off by the end of the table ends the walk, and the names found before it are
    // kept.
    if (!platform || !encoding || !language || !id || !length || !offset) break;
    if (*platform != kWindowsPlatform || *id != kFamilyNameId) continue;
    if (*encoding != kUnicodeBmpEncoding && *encoding != kSymbolEncoding) continue;
    std::u16string family;
    // The length is in bytes, two to a unit; an odd last byte is ignored, so a length of 5 gives
    // two units.
    for (std::size_t k = 0; k + 1 < *length; k += 2) {
      const auto unit = U16(name, strings + *offset + k);
      if (!unit || *unit == 0) break;  // the system reads a face name up to its first zero unit
      family.push_back(static_cast<char16_t>(*unit));
    }
    if (family.empty()) continue;
    // The last Korean record wins, while for English the first one does.
    if (*language == kKoreanLanguage) korean = family;
    if (*language == kEnglishLanguage && names.english.empty()) names.english = family;
    // The same family often comes once per language. The comparison is exact, so spellings that
    // differ in case are both kept.
    if (std::find(names.families.begin(), names.families.end(), family) == names.families.end()) {
      names.families.push_back(std::move(family));
    }
  }
  // Only the preferred name is cut; `families` keeps the full length, which AnswersTo relies on to
  // try both forms.
  if (!korean.empty()) names.preferred = Truncated(korean);
  else if (!names.families.empty()) names.preferred = Truncated(names.families.front());
  if (names.english.empty() && !names.families.empty()) names.english = names.families.front();
  return names;
}

namespace {

// A name table of Windows records, English and Korean, naming the family and the full name.
std::vector<std::uint8_t> NameTable(std::u16string_view family) {
  const std::uint16_t ids[] = {kFamilyNameId, kFullNameId, kTypographicFamilyNameId};
  const std::uint16_t languages[] = {kEnglishLanguage, kKoreanLanguage};
  const std::size_t records = std::size(languages) * std::size(ids);
  const std::size_t header = 6 + 12 * records;
  // Fits 16 bits because WithFamilyName, the caller, admits at most 31 units, or 62 bytes.
  const auto bytes = static_cast<std::uint16_t>(family.size() * 2);
  // Two languages by three ids make 6 records and a header of 6 + 72 = 78 bytes; a family of 5
  // units brings the table to 88. The zero fill also supplies the format field at 0.
  std::vector<std::uint8_t> table(header + bytes, 0);
  PutU16(table, 2, static_cast<std::uint16_t>(records));
  PutU16(table, 4, static_cast<std::uint16_t>(header));
  std::size_t record = 6;
  // Records sorted by platform, encoding, language, then name id; all share one string.
  for (const std::uint16_t language : languages) {
    for (const std::uint16_t id : ids) {
      PutU16(table, record, kWindowsPlatform);
      PutU16(table, record + 2, kUnicodeBmpEncoding);
      PutU16(table, record + 4, language);
      PutU16(table, record + 6, id);
      PutU16(table, record + 8, bytes);
      // Offsets count from the string area, so each record points at its start, where the one
      // shared string lies.
      PutU16(table, record + 10, 0);
      record += 12;
    }
  }
  for (std::size_t i = 0; i < family.size(); ++i) PutU16(table, header + 2 * i, family[i]);
  return table;
}

std::uint32_t Checksum(std::span<const std::uint8_t> table) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < table.size(); i += 4) {
    std::uint32_t word = 0;
    // Bytes past the end count as zero, so a table's sum is the same with or without its padding:
    // 01 02 03 04 05 gives 0x01020304 + 0x05000000 = 0x06020304.
    for (std::size_t k = 0; k < 4; ++k) word = (word << 8) | (i + k < table.size() ? table[i + k] : 0);
    sum += word;
  }
  return sum;
}

}  // namespace

std::vector<FaceFamilyNames> FamilyNamesOfFontData(std::span<const std::uint8_t> data) {
  std::vector<FaceFamilyNames> faces;
  for (const std::size_t face : FaceOffsets(data)) {
    const auto table = FindTable(data, face, kNameTag);
    // One face without a readable name table empties the whole result, since skipping it would
    // shift later faces away from their index in the file.
    if (!table) return {};
    faces.push_back(FamilyNamesOfNameTable(data.subspan(table->offset, table->length)));
  }
  return faces;
}

std::vector<FaceFamilyNames> FamilyNamesOfFontFile(const std::filesystem::path& file) {
  // The largest font files, of whole CJK collections, are a few tens of megabytes.
  constexpr std::size_t kMaxFontFileBytes = std::size_t{512} << 20;
  std::string bytes;
  if (ReadRegularFile(file, LastLink::Follow, kMaxFontFileBytes, bytes) || bytes.empty()) return {};
  return FamilyNamesOfFontData({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

bool AnswersTo(const FaceFamilyNames& face, std::u16string_view name) {
  return std::any_of(face.families.begin(), face.families.end(), [&](const std::u16string& family) {
    // Only the family is cut, not `name`: a 40-unit family answers to its full form and to its
    // first 31 units.
    return EqualsIgnoringCase(family, name) || EqualsIgnoringCase(Truncated(family), name);
  });
}

std::vector<std::uint8_t> WithFamilyName(std::span<const std::uint8_t> data, std::u16string_view family) {
  const std::vector<std::size_t> faces = FaceOffsets(data);
  // The lookup below starts at 0, so a collection is refused even when it holds a single face.
  if (faces.size() != 1 || faces.front() != 0 || family.empty() || family.size() > kMaxFaceName) return {};
  const auto table = FindTable(data, 0, kNameTag);
  if (!table) return {};
  // The old name table stays where it is, unreferenced; the new one goes at the end, on a
  // four-byte boundary, and the directory points there.
  std::vector<std::uint8_t> out(data.begin(), data.end());
  // Rounds up to a multiple of four: 1001 becomes 1004, and 1004 stays.
  out.resize((out.size() + 3) & ~std::size_t{3}, 0);
  const std::vector<std::uint8_t> names = NameTable(family);
  const std::size_t offset = out.size();
  out.insert(out.end(), names.begin(), names.end());
  out.resize((out.size() + 3) & ~std::size_t{3}, 0);
  // The copy keeps all old bytes in place, so the position found in `data` holds in `out` too. The
  // tag at +0 stays; checksum, offset and length are replaced.
  PutU32(out, table->directoryAt + 4, Checksum(names));
  PutU32(out, table->directoryAt + 8, static_cast<std::uint32_t>(offset));
  // The length leaves out the padding added after the table.
  PutU32(out, table->directoryAt + 12, static_cast<std::uint32_t>(names.size()));
  return out;
}

}  // namespace rf::gdi
