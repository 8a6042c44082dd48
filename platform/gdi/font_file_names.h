#pragma once
// The family names that a font file's own name table gives its faces (TrueType, OpenType and
// their collections), read without any font engine, and a copy of a font under another name.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace rf::gdi {

struct FaceFamilyNames {
  // The family names for Windows (platform 3, name 1) in the table's order, each once, each up
  // to its first zero unit; a name that is empty then is none.
  std::vector<std::u16string> families;
  // The name a Korean system shows: the Korean family name where there is one, else the first;
  // at most 31 units.
  std::u16string preferred;
  // The US English family name where there is one, else the first: the face's own name as font
  // engines report it.
  std::u16string english;
};

// The family names of one face's name table ('name').
FaceFamilyNames FamilyNamesOfNameTable(std::span<const std::uint8_t> table);

// One entry per face, in the file's order; none when the data is no such font.
std::vector<FaceFamilyNames> FamilyNamesOfFontData(std::span<const std::uint8_t> data);
std::vector<FaceFamilyNames> FamilyNamesOfFontFile(const std::filesystem::path& file);

// Whether any family name of the face answers to `name` (in any case, also cut to 31 units).
bool AnswersTo(const FaceFamilyNames& face, std::u16string_view name);

// A single-face font whose name table calls the family (and the full name) `family` and nothing
// else; empty when the data is no single-face font.
std::vector<std::uint8_t> WithFamilyName(std::span<const std::uint8_t> data, std::u16string_view family);

}  // namespace rf::gdi
