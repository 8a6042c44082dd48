#pragma once
// The file work of one operation as one archive, so that the floor reads it in a single read and
// then does nothing but that work: each record is its kind, the name (a path relative to the
// folder, with '/'), a zero byte, the size of its value as eight little-endian bytes, then the
// value: a file's bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

enum class Work : char {
  kFolder = 'd',  // make the folder
  kWrite = 'w',   // write the file whole (made, or replaced)
  kRemove = 'r',  // remove the file
};

struct ArchivedFile {
  Work work;
  std::string_view name;
  std::string_view bytes;
};

inline void AppendRecord(std::string& archive, Work work, std::string_view name, std::string_view bytes = {}) {
  archive.push_back(static_cast<char>(work));
  archive.append(name);
  archive.push_back('\0');
  for (int i = 0; i < 8; ++i) archive.push_back(static_cast<char>(static_cast<std::uint64_t>(bytes.size()) >> (8 * i)));
  archive.append(bytes);
}

// The records of `archive`, pointing into it; empty when it is malformed.
inline std::vector<ArchivedFile> ReadRecords(std::string_view archive) {
  std::vector<ArchivedFile> files;
  while (!archive.empty()) {
    const Work work = static_cast<Work>(archive.front());
    archive.remove_prefix(1);
    const std::size_t end = archive.find('\0');
    if (end == std::string_view::npos || archive.size() - end - 1 < 8) return {};
    std::uint64_t size = 0;
    for (int i = 0; i < 8; ++i) size |= static_cast<std::uint64_t>(static_cast<unsigned char>(archive[end + 1 + i])) << (8 * i);
    const std::string_view rest = archive.substr(end + 9);
    if (rest.size() < size) return {};
    files.push_back({work, archive.substr(0, end), rest.substr(0, size)});
    archive = rest.substr(size);
  }
  return files;
}

// The records of one kind, in their order.
inline std::vector<ArchivedFile> RecordsOf(const std::vector<ArchivedFile>& records, Work work) {
  std::vector<ArchivedFile> of;
  for (const ArchivedFile& record : records) {
    if (record.work == work) of.push_back(record);
  }
  return of;
}

}  // namespace bench
