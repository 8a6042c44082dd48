#include "platform/text_line_reader.h"

#include <cstring>
#include <system_error>

#include "platform/codepage.h"
#include "platform/text.h"

namespace rf {

bool TextLineReader::Open(const std::filesystem::path& path) {
  m_file = OpenRegularFileToRead(path);
  if (!m_file) return false;
  if (std::fseek(m_file.get(), 0, SEEK_END) != 0) {
    m_file.reset();
    return false;
  }
  m_fileSize = std::ftell(m_file.get());
  if (m_fileSize <= 0) {
    m_file.reset();
    return false;
  }
  std::fseek(m_file.get(), 0, SEEK_SET);
  return true;
}

bool TextLineReader::ExamineStart() {
  m_firstRead = false;
  unsigned char mark[3] = {};
  const std::size_t got = std::fread(mark, 1, 3, m_file.get());
  if (got == 0 || mark[0] == 0) return false;
  long markLength = 0;
  if (mark[0] == 0xFF && got >= 2 && mark[1] == 0xFE) {
    m_encoding = TextEncoding::Utf16Le;
    markLength = 2;
  } else if (mark[0] == 0xEF && got >= 3 && mark[1] == 0xBB && mark[2] == 0xBF) {
    m_encoding = TextEncoding::Utf8;
    markLength = 3;
  } else {
    m_encoding = TextEncoding::Ansi;
  }
  if (m_fileSize == markLength) return false;
  return std::fseek(m_file.get(), markLength, SEEK_SET) == 0;
}

bool TextLineReader::Start() {
  if (!m_file || m_noLines) return false;
  if (m_firstRead && !ExamineStart()) {
    m_noLines = true;
    return false;
  }
  return true;
}

std::optional<std::u16string> TextLineReader::ReadLine(std::size_t capacity) {
  if (capacity < 2 || !Start()) return std::nullopt;
  switch (m_encoding) {
    case TextEncoding::Utf8:
      return std::nullopt;  // its content is not decoded
    case TextEncoding::Ansi:
      return ReadAnsiLine(capacity);
    case TextEncoding::Utf16Le:
      return ReadWideLine(capacity);
  }
  return std::nullopt;
}

std::optional<std::u16string> TextLineReader::ReadAnsiLine(std::size_t capacity) {
  if (m_ansiLine.empty()) m_ansiLine.resize(kBlockSize);
  if (std::fgets(m_ansiLine.data(), static_cast<int>(kBlockSize), m_file.get()) == nullptr) return std::nullopt;
  std::size_t n = std::strlen(m_ansiLine.data());
  if (n == 0) return std::nullopt;
  if (n >= 2 && m_ansiLine[n - 2] == '\r' && m_ansiLine[n - 1] == '\n') {
    n -= 2;
  } else if (m_ansiLine[n - 1] == '\n') {
    n -= 1;
  }
  // Text and terminator, in bytes, against the capacity in characters: a line that does not
  // fit ends the reading.
  if (n + 1 > capacity) {
    m_noLines = true;
    return std::nullopt;
  }
  return AnsiToUtf16(std::string_view(m_ansiLine.data(), n));
}

std::optional<char16_t> TextLineReader::PeekUnit() {
  if (m_wideLeft < 2) {
    // Keep a dangling odd byte out of the next unit: the last odd byte of a file is dropped.
    const std::size_t got = std::fread(m_wideBlock.data(), 1, kBlockSize, m_file.get());
    m_wideNext = 0;
    m_wideLeft = got - got % 2;
    if (m_wideLeft == 0) return std::nullopt;
  }
  return Utf16LeUnit(m_wideBlock[m_wideNext], m_wideBlock[m_wideNext + 1]);
}

std::optional<char16_t> TextLineReader::NextUnit() {
  const auto unit = PeekUnit();
  if (unit) {
    m_wideNext += 2;
    m_wideLeft -= 2;
  }
  return unit;
}

std::optional<std::u16string> TextLineReader::ReadWideLine(std::size_t capacity) {
  if (m_wideBlock.empty()) m_wideBlock.resize(kBlockSize);
  std::u16string line;
  while (line.size() < capacity - 1) {
    const auto unit = NextUnit();
    if (!unit) break;
    if (*unit == u'\r') {
      const auto next = PeekUnit();
      if (next && *next == u'\n') {
        NextUnit();
        return line;
      }
    }
    line.push_back(*unit);
  }
  if (line.empty()) return std::nullopt;
  // The caller's text ends at a zero unit, as a zero-terminated buffer would; the rest of the
  // line is consumed with it and never reaches the next line.
  if (const auto zero = line.find(u'\0'); zero != std::u16string::npos) line.resize(zero);
  return line;
}

std::optional<std::u16string> TextLineReader::ReadWholeLine(std::size_t maxUnits) {
  if (!Start()) return std::nullopt;
  if (m_encoding == TextEncoding::Utf16Le) return ReadWholeWideLine(maxUnits);
  std::string bytes;
  bool tooLong = false;
  // A UTF-8 or code page 949 character never takes more bytes than it gives units, times 3.
  while (ReadByteLine(bytes, 3 * maxUnits, tooLong)) {
    if (tooLong) continue;
    if (const auto zero = bytes.find('\0'); zero != std::string::npos) bytes.resize(zero);
    std::u16string line = m_encoding == TextEncoding::Utf8 ? Utf8ToUtf16(bytes) : AnsiToUtf16(bytes);
    if (line.size() > maxUnits) continue;
    return line;
  }
  return std::nullopt;
}

bool TextLineReader::ReadByteLine(std::string& line, std::size_t maxBytes, bool& tooLong) {
  line.clear();
  tooLong = false;
  bool any = false;
  bool fed = false;
  for (int c = std::getc(m_file.get()); c != EOF; c = std::getc(m_file.get())) {
    any = true;
    if (c == '\n') {
      fed = true;
      break;
    }
    if (line.size() < maxBytes + 1) {
      line.push_back(static_cast<char>(c));
    } else {
      tooLong = true;  // the rest of the line is consumed unkept
    }
  }
  if (fed && !line.empty() && line.back() == '\r') line.pop_back();  // a CR without a LF is text
  if (line.size() > maxBytes) tooLong = true;
  if (tooLong) line.clear();
  return any;
}

std::optional<std::u16string> TextLineReader::ReadWholeWideLine(std::size_t maxUnits) {
  if (m_wideBlock.empty()) m_wideBlock.resize(kBlockSize);
  for (;;) {
    std::u16string line;
    bool any = false;
    bool tooLong = false;
    while (const auto unit = NextUnit()) {
      any = true;
      if (*unit == u'\r') {
        const auto next = PeekUnit();
        if (next && *next == u'\n') {
          NextUnit();
          break;
        }
      }
      if (line.size() < maxUnits) {
        line.push_back(*unit);
      } else {
        tooLong = true;
      }
    }
    if (!any) return std::nullopt;
    if (tooLong) continue;
    if (const auto zero = line.find(u'\0'); zero != std::u16string::npos) line.resize(zero);
    return line;
  }
}

}  // namespace rf
