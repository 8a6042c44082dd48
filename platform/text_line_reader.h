#pragma once
// Reads a text file line by line, whatever its encoding: UTF-16LE with its mark, marked UTF-8
// (which yields nothing) or the ANSI code page.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

  TextEncoding Encoding() const { return m_encoding; }

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  bool ExamineStart();
  std::optional<std::u16string> ReadAnsiLine(std::size_t capacity);
  std::optional<std::u16string> ReadWideLine(std::size_t capacity);
  // The next UTF-16 unit, reading a new block when the current one is used up.
  std::optional<char16_t> NextUnit();
  std::optional<char16_t> PeekUnit();

  std::unique_ptr<std::FILE, FileCloser> m_file;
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
