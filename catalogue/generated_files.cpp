/*
 * Names generated pictures, recognises them among a folder's entries and removes them. A name is
 * the prefix followed by a checksum in hexadecimal, and recognition looks at the prefix alone, so
 * pictures of earlier runs are found without knowing their seeds. Removal spreads over threads
 * through InTurn, then gathers the outcomes on the calling thread.
 */
#include "catalogue/generated_files.h"

#include <charconv>
#include <iterator>
#include <system_error>

#include "catalogue/catalogue_file.h"
#include "catalogue/crc32_mpeg2.h"
#include "catalogue/file_work.h"
#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

// The seed's checksum is the starting value for the digits, which continue it. Count 12 and time
// 345 go in as "12345", with no separator. Each number takes at most 11 characters, sign included,
// so 24 hold both.
std::uint32_t GeneratedNameNumber(std::string_view nameSeed, int appliedCount, std::int32_t time) {
  char digits[2 * 12];
  char* end = std::to_chars(std::begin(digits), std::end(digits), appliedCount).ptr;
  end = std::to_chars(end, std::end(digits), time).ptr;
  return Crc32Mpeg2(std::string_view(digits, static_cast<std::size_t>(end - digits)), Crc32Mpeg2(nameSeed));
}

std::string GeneratedFileNameAscii(std::uint32_t number) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string name(kGeneratedPrefix.begin(), kGeneratedPrefix.end());
  // Highest four bits first and zeros kept, so the number always gives eight digits: 0x1A becomes
  // "0000001A".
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
  // One slot for each name, made beforehand: the threads write to different elements and need no
  // lock.
  std::vector<std::error_code> outcomes(names.size());
  InTurn(names.size(), [&](std::size_t i) {
    const Result removed = RemoveEntry(FolderEntry(folder, names[i]), calls);
    if (!removed && removed.error != std::errc::no_such_file_or_directory) outcomes[i] = removed.error;
  });
  // InTurn has joined its threads by now. Going through the slots by index makes the reported
  // error the first in the order of the names, whichever thread failed earliest.
  std::error_code first;
  std::vector<fs::path> stayed;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!outcomes[i]) continue;
    if (!first) first = outcomes[i];
    stayed.push_back(std::move(names[i]));
  }
  names = std::move(stayed);
  return first;
}

}  // namespace rf
