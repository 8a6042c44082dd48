#pragma once
// The files of one Apply as one archive, so that the floor reads them in a single read and then
// does nothing but write them: each record is the name, a zero byte, the size as eight
// little-endian bytes, then the bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

struct ArchivedFile {
  std::string_view name;
  std::string_view bytes;
};

inline void AppendRecord(std::string& archive, std::string_view name, std::string_view bytes) {
  archive.append(name);
  archive.push_back('\0');
  for (int i = 0; i < 8; ++i) archive.push_back(static_cast<char>(static_cast<std::uint64_t>(bytes.size()) >> (8 * i)));
  archive.append(bytes);
}

// The records of `archive`, pointing into it; empty when it is malformed.
inline std::vector<ArchivedFile> ReadRecords(std::string_view archive) {
  std::vector<ArchivedFile> files;
  while (!archive.empty()) {
    const std::size_t end = archive.find('\0');
    if (end == std::string_view::npos || archive.size() - end - 1 < 8) return {};
    std::uint64_t size = 0;
    for (int i = 0; i < 8; ++i) size |= static_cast<std::uint64_t>(static_cast<unsigned char>(archive[end + 1 + i])) << (8 * i);
    const std::string_view rest = archive.substr(end + 9);
    if (rest.size() < size) return {};
    files.push_back({archive.substr(0, end), rest.substr(0, size)});
    archive = rest.substr(size);
  }
  return files;
}

}  // namespace bench
