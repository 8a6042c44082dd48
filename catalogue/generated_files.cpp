#include "catalogue/generated_files.h"

#include <charconv>
#include <iterator>
#include <system_error>

#include "catalogue/catalogue_file.h"
#include "catalogue/crc32_mpeg2.h"
#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

std::uint32_t GeneratedNameNumber(std::string_view nameSeed, int appliedCount, std::int32_t time) {
  char digits[2 * 12];
  char* end = std::to_chars(std::begin(digits), std::end(digits), appliedCount).ptr;
  end = std::to_chars(end, std::end(digits), time).ptr;
  return Crc32Mpeg2(std::string_view(digits, static_cast<std::size_t>(end - digits)), Crc32Mpeg2(nameSeed));
}

std::string GeneratedFileNameAscii(std::uint32_t number) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string name(kGeneratedPrefix.begin(), kGeneratedPrefix.end());
  for (int shift = 28; shift >= 0; shift -= 4) name.push_back(kHex[(number >> shift) & 0xF]);
  return name;
}

std::u16string GeneratedFileName(std::string_view nameSeed, int appliedCount, std::int32_t time) {
  const std::string name = GeneratedFileNameAscii(GeneratedNameNumber(nameSeed, appliedCount, time));
  return std::u16string(name.begin(), name.end());
}

bool IsGeneratedEntry(const fs::path& name, fs::file_type type) {
  // The names are matched as the system's "_QV!*" pattern matches them: without regard to case.
  const std::u16string text = PathToUtf16(name);
  return type != fs::file_type::directory && text.size() >= kGeneratedPrefix.size() &&
         EqualsIgnoringAsciiCase(std::u16string_view(text).substr(0, kGeneratedPrefix.size()), kGeneratedPrefix);
}

std::error_code RemoveEntries(const Folder& folder, std::vector<fs::path>& names, const FileCalls& calls) {
  std::error_code first;
  std::erase_if(names, [&](const fs::path& name) {
    const Result removed = RemoveEntry(FolderEntry(folder, name), calls);
    if (removed || removed.error == std::errc::no_such_file_or_directory) return true;
    if (!first) first = removed.error;
    return false;
  });
  return first;
}

}  // namespace rf
