#include "platform/text_line_reader.h"

#include <system_error>

#include "platform/codepage.h"
#include "platform/text.h"

namespace rf {

namespace {

bool IsUtf16(TextEncoding encoding) { return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be; }

// A caller's text ends at a zero unit, as a zero-terminated buffer would.
std::u16string CutAtZero(std::u16string line) {
  if (const auto zero = line.find(u'\0'); zero != std::u16string::npos) line.resize(zero);
  return line;
}

// Which line ends a text holds, fed a unit at a time.
struct LineEndScan {
  bool cr = false;
  bool lf = false;
  bool crLf = false;
  bool lastCr = false;

  void Feed(char16_t unit) {
    if (unit == u'\n') {
      lf = true;
      crLf = crLf || lastCr;
    }
    cr = cr || unit == u'\r';
    lastCr = unit == u'\r';
  }
  LineEnds Result() const { return crLf ? LineEnds::CrLf : lf ? LineEnds::Lf : cr ? LineEnds::Cr : LineEnds::None; }
};

}  // namespace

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

bool TextLineReader::Examine() {
  m_firstRead = false;
  std::string head(kTextHeadBytes, '\0');
  head.resize(std::fread(head.data(), 1, head.size(), m_file.get()));
  if (head.empty()) return false;
  const std::optional<TextStart> start = TextStartOf(head);
  if (!start && head[0] == '\0') return false;  // no text
  const long markLength = start ? static_cast<long>(start->markLength) : 0;
  if (m_fileSize == markLength) return false;  // nothing but a mark
  if (std::fseek(m_file.get(), markLength, SEEK_SET) != 0) return false;

  // One pass over the text for its line ends and, without a mark, for whether it is UTF-8; it
  // stops once both are known.
  const bool wide = start && IsUtf16(start->encoding);
  const bool bigEndian = start && start->encoding == TextEncoding::Utf16Be;
  LineEndScan ends;
  Utf8Check utf8;
  int halfUnit = -1;  // the first byte of a unit whose second is still to come
  m_block.resize(kBlockSize);
  while (!(ends.crLf && (start || !utf8.StillValid()))) {
    const std::size_t got = std::fread(m_block.data(), 1, m_block.size(), m_file.get());
    if (got == 0) break;
    const std::string_view piece(m_block.data(), got);
    if (!start) utf8.Feed(piece);
    for (const char c : piece) {
      const auto b = static_cast<unsigned char>(c);
      if (!wide) {
        ends.Feed(b);  // a CR or LF byte is never part of a longer character in UTF-8 or code page 949
      } else if (halfUnit < 0) {
        halfUnit = b;
      } else {
        const auto first = static_cast<unsigned char>(halfUnit);
        ends.Feed(bigEndian ? Utf16LeUnit(b, first) : Utf16LeUnit(first, b));
        halfUnit = -1;
      }
    }
  }
  m_encoding = start ? start->encoding : utf8.IsUtf8Text() ? TextEncoding::Utf8 : TextEncoding::Ansi;
  m_lineEnds = ends.Result();
  return std::fseek(m_file.get(), markLength, SEEK_SET) == 0;
}

bool TextLineReader::Start() {
  if (!m_file || m_noLines) return false;
  if (m_firstRead && !Examine()) {
    m_noLines = true;
    return false;
  }
  return true;
}

std::optional<std::u16string> TextLineReader::ReadLine(std::size_t capacity) {
  if (capacity < 2 || !Start()) return std::nullopt;
  if (m_encoding == TextEncoding::Ansi) return ReadAnsiLine(capacity);
  return ReadUnitLine(capacity);
}

std::optional<std::u16string> TextLineReader::ReadWholeLine(std::size_t maxUnits) {
  if (!Start()) return std::nullopt;
  if (m_encoding != TextEncoding::Ansi) return ReadWholeUnitLine(maxUnits);
  std::string bytes;
  bool tooLong = false;
  // A code page 949 character never takes more bytes than it gives units, times 3.
  while (ReadByteLine(bytes, 3 * maxUnits, tooLong)) {
    if (tooLong) continue;
    if (const auto zero = bytes.find('\0'); zero != std::string::npos) bytes.resize(zero);
    std::u16string line = AnsiToUtf16(bytes);
    if (line.size() > maxUnits) continue;
    return line;
  }
  return std::nullopt;
}

bool TextLineReader::ReadByteLine(std::string& line, std::size_t maxBytes, bool& tooLong) {
  line.clear();
  tooLong = false;
  bool any = false;
  bool ended = false;
  const int lineEnd = m_lineEnds == LineEnds::Cr ? '\r' : '\n';
  for (int c = std::getc(m_file.get()); c != EOF; c = std::getc(m_file.get())) {
    any = true;
    if (c == lineEnd) {
      ended = true;
      break;
    }
    if (line.size() < maxBytes + 1) {
      line.push_back(static_cast<char>(c));
    } else {
      tooLong = true;  // the rest of the line is consumed unkept
    }
  }
  // A CR without a LF is text.
  if (ended && lineEnd == '\n' && !tooLong && !line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > maxBytes) tooLong = true;
  return any;
}

std::optional<std::u16string> TextLineReader::ReadAnsiLine(std::size_t capacity) {
  std::string line;
  bool tooLong = false;
  if (!ReadByteLine(line, capacity - 1, tooLong)) return std::nullopt;
  if (const auto zero = line.find('\0'); zero != std::string::npos) {
    line.resize(zero);
    tooLong = false;
  }
  // Text and terminator, in bytes, against the capacity in characters: a line that does not
  // fit ends the reading.
  if (tooLong) {
    m_noLines = true;
    return std::nullopt;
  }
  return AnsiToUtf16(line);
}

bool TextLineReader::FillUnits() {
  if (m_next < m_units.size()) return true;
  m_units.clear();
  m_next = 0;
  if (m_block.size() != kBlockSize) m_block.resize(kBlockSize);
  while (m_units.empty()) {
    const std::size_t got = std::fread(m_block.data(), 1, m_block.size(), m_file.get());
    if (got == 0) {
      // A UTF-8 sequence cut off by the end of the file decodes as a replacement character; the
      // odd last byte of UTF-16 is dropped.
      if (m_encoding == TextEncoding::Utf8) m_units = Utf8ToUtf16(m_undecoded);
      m_undecoded.clear();
      return !m_units.empty();
    }
    m_undecoded.append(m_block.data(), got);
    const std::size_t whole = IsUtf16(m_encoding) ? m_undecoded.size() - m_undecoded.size() % 2 : WholeUtf8Prefix(m_undecoded);
    m_units = DecodeAs(m_encoding, std::string_view(m_undecoded).substr(0, whole));
    m_undecoded.erase(0, whole);
  }
  return true;
}

std::optional<char16_t> TextLineReader::PeekUnit() {
  if (!FillUnits()) return std::nullopt;
  return m_units[m_next];
}

std::optional<char16_t> TextLineReader::NextUnit() {
  const auto unit = PeekUnit();
  if (unit) ++m_next;
  return unit;
}

bool TextLineReader::EndsLine(char16_t unit) {
  switch (m_lineEnds) {
    case LineEnds::CrLf:
      if (unit == u'\r') {
        const auto next = PeekUnit();
        if (!next || *next != u'\n') return false;
        NextUnit();
        return true;
      }
      return unit == u'\n' && m_encoding == TextEncoding::Utf8;
    case LineEnds::Lf:
      return unit == u'\n';
    case LineEnds::Cr:
      return unit == u'\r';
    case LineEnds::None:
      break;
  }
  return false;
}

std::optional<std::u16string> TextLineReader::ReadUnitLine(std::size_t capacity) {
  std::u16string line;
  while (line.size() < capacity - 1) {
    const auto unit = NextUnit();
    if (!unit) break;
    if (EndsLine(*unit)) return CutAtZero(std::move(line));
    line.push_back(*unit);
  }
  if (line.empty()) return std::nullopt;
  // The rest of a line cut at a zero unit is consumed with it and never reaches the next line.
  return CutAtZero(std::move(line));
}

std::optional<std::u16string> TextLineReader::ReadWholeUnitLine(std::size_t maxUnits) {
  for (;;) {
    std::u16string line;
    bool any = false;
    bool tooLong = false;
    while (const auto unit = NextUnit()) {
      any = true;
      if (EndsLine(*unit)) break;
      if (line.size() < maxUnits) {
        line.push_back(*unit);
      } else {
        tooLong = true;
      }
    }
    if (!any) return std::nullopt;
    if (tooLong) continue;
    return CutAtZero(std::move(line));
  }
}

}  // namespace rf
