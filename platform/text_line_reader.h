#pragma once
// Reads a text file line by line, whatever its encoding: UTF-16LE with its mark, marked UTF-8
// (which yields nothing) or the ANSI code page.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/read_file.h"

namespace rf {

enum class TextEncoding { Ansi = 0, Utf8 = 1, Utf16Le = 2 };

class TextLineReader {
 public:
  static constexpr std::size_t kBlockSize = 1024;

  TextLineReader() = default;
  TextLineReader(const TextLineReader&) = delete;
  TextLineReader& operator=(const TextLineReader&) = delete;

  // False when the file cannot be opened or is empty.
  bool Open(const std::filesystem::path& path);

  // The next line without its line end, of at most `capacity` - 1 units (`capacity` >= 2);
  // nothing at the end of the file, for a file that yields no lines, or at an ANSI line too
  // long for the capacity, which ends the reading.
  std::optional<std::u16string> ReadLine(std::size_t capacity);

  // The next whole line without its line end, however long it is up to `maxUnits`; a longer
  // line is skipped and the reading goes on with the next one. Unlike ReadLine, marked UTF-8
  // is decoded. Nothing at the end of the file.
  std::optional<std::u16string> ReadWholeLine(std::size_t maxUnits);

  TextEncoding Encoding() const { return m_encoding; }

 private:
  bool ExamineStart();
  bool Start();
  // One line of bytes up to its line feed, both line ends removed; false at the end of the file.
  // A line longer than `maxBytes` comes back empty with `tooLong` set.
  bool ReadByteLine(std::string& line, std::size_t maxBytes, bool& tooLong);
  std::optional<std::u16string> ReadWholeWideLine(std::size_t maxUnits);
  std::optional<std::u16string> ReadAnsiLine(std::size_t capacity);
  std::optional<std::u16string> ReadWideLine(std::size_t capacity);
  // The next UTF-16 unit, reading a new block when the current one is used up.
  std::optional<char16_t> NextUnit();
  std::optional<char16_t> PeekUnit();

  OwnedFile m_file;
  long m_fileSize = 0;
  bool m_firstRead = true;
  bool m_noLines = false;  // the start of the file said it yields nothing
  std::vector<unsigned char> m_wideBlock;
  std::size_t m_wideNext = 0;
  std::size_t m_wideLeft = 0;
  std::vector<char> m_ansiLine;
  TextEncoding m_encoding = TextEncoding::Ansi;
};

}  // namespace rf
