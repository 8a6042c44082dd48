#pragma once
// Reads a text file line by line, whatever its encoding (UTF-16 in either byte order, UTF-8 or
// the ANSI code page, as platform/text_encoding.h tells them) and whichever line ends it uses.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/read_file.h"
#include "platform/text_encoding.h"

namespace rf {

// The line ends of a file, found once per file: CR LF when it holds that pair anywhere, else LF
// when it holds a LF, else CR when it holds a CR. Within a CR LF file a lone CR is text, and so
// is a lone LF in UTF-16; in UTF-8 and the code page a LF always ends a line.
enum class LineEnds { None, CrLf, Lf, Cr };

class TextLineReader {
 public:
  static constexpr std::size_t kBlockSize = 1024;

  TextLineReader() = default;
  TextLineReader(const TextLineReader&) = delete;
  TextLineReader& operator=(const TextLineReader&) = delete;

  // False when the file cannot be opened or is empty.
  bool Open(const std::filesystem::path& path);

  // The next line without its line end, of at most `capacity` - 1 units (`capacity` >= 2); the
  // rest of a longer line comes with the next calls, except in the code page, where a line too
  // long for the capacity (in bytes) ends the reading. Nothing at the end of the file, and for a
  // file that yields no lines: only a mark, or no text (a first byte zero that is no UTF-16).
  // A line's text ends at its first zero unit.
  std::optional<std::u16string> ReadLine(std::size_t capacity);

  // The next whole line without its line end, however long it is up to `maxUnits`; a longer
  // line is skipped and the reading goes on with the next one. Nothing at the end of the file.
  std::optional<std::u16string> ReadWholeLine(std::size_t maxUnits);

  // Known once the first line was asked for.
  TextEncoding Encoding() const { return m_encoding; }
  LineEnds LineEnd() const { return m_lineEnds; }

 private:
  bool Start();
  // Decides the encoding and the line ends in one pass over the file; false when it yields no lines.
  bool Examine();

  // The code page, a line of bytes at a time. Up to `maxBytes` + 1 bytes of the line are kept
  // and `tooLong` tells that it had more; false at the end of the file.
  bool ReadByteLine(std::string& line, std::size_t maxBytes, bool& tooLong);
  std::optional<std::u16string> ReadAnsiLine(std::size_t capacity);

  // UTF-16 and UTF-8, a unit at a time, decoded a block at a time.
  bool FillUnits();
  std::optional<char16_t> PeekUnit();
  std::optional<char16_t> NextUnit();
  // Whether `unit`, just read, ends the line; the LF of a CR LF pair is read with it.
  bool EndsLine(char16_t unit);
  std::optional<std::u16string> ReadUnitLine(std::size_t capacity);
  std::optional<std::u16string> ReadWholeUnitLine(std::size_t maxUnits);

  OwnedFile m_file;
  long m_fileSize = 0;
  bool m_firstRead = true;
  bool m_noLines = false;  // the start of the file said it yields nothing, or an ANSI line was too long
  TextEncoding m_encoding = TextEncoding::Ansi;
  LineEnds m_lineEnds = LineEnds::None;
  std::vector<char> m_block;
  std::string m_undecoded;  // read but not yet decoded: a UTF-8 sequence or a UTF-16 unit cut by the block's end
  std::u16string m_units;   // the decoded units of the current block
  std::size_t m_next = 0;
};

}  // namespace rf
