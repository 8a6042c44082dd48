/*
 * Writes a style as lines of "key = value" and reads such text back. The table kFields gives each
 * setting its key, its writer and its reader, so both directions share the same names. Reading
 * collects the entries, settles the version, then hands each decoded value to the reader of its
 * field; a malformed line or value refuses the whole text, while an unknown key is noted and
 * skipped. Settings that the text leaves out keep the defaults of Style. Face and weight depend on
 * more than one line, so they are finished after the loop.
 */
#include "style/style_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "font/font_settings.h"
#include "platform/read_file.h"
#include "platform/text.h"

namespace rf {

namespace {

// Not in kFields: the writer puts it first and the parser checks it before it reads the other
// values.
constexpr std::string_view kVersionKey = "runeface_style";

// ---- values as written ----

bool IsLoneSurrogate(std::u16string_view text, std::size_t i) {
  // Half of a surrogate pair without its partner beside it. In D83D DE00 each half finds the
  // other, so neither is lone; D83D followed by a letter, or at the end, is.
  const char16_t u = text[i];
  if (u >= 0xD800 && u <= 0xDBFF) return i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF;
  if (u >= 0xDC00 && u <= 0xDFFF) return i == 0 || text[i - 1] < 0xD800 || text[i - 1] > 0xDBFF;
  return false;
}

// The same two characters that Trimmed() strips from a line.
bool IsBlank(char16_t u) { return u == u' ' || u == u'\t'; }

// Whether `text` must be quoted to be read back as it is.
bool NeedsQuotes(std::u16string_view text) {
  // Nothing after the "=" reads back as an empty text, so an empty value needs no quotes.
  if (text.empty()) return false;
  // Blanks at the ends would be trimmed on reading, and a leading quote would be taken for the
  // start of a quoted value. A backslash or a quote further in needs no quoting, because a bare
  // value has no escapes: C:\new is read as it stands.
  if (IsBlank(text.front()) || IsBlank(text.back()) || text.front() == u'"') return true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A line break would end the entry early, and a lone surrogate has no UTF-8 form; both survive
    // as escapes.
    if (text[i] < 0x20 || text[i] == 0x7F || IsLoneSurrogate(text, i)) return true;
  }
  return false;
}

std::string Hex4(char16_t u) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string hex = "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) hex.push_back(kDigits[(u >> shift) & 0xF]);
  return hex;
}

std::string Quoted(std::u16string_view text) {
  std::string quoted = "\"";
  // Start of the run not yet written. Plain text is converted a run at a time, since the two
  // halves of a surrogate pair must reach the conversion together.
  std::size_t plainFrom = 0;
  auto flush = [&](std::size_t to) {
    quoted += Utf16ToUtf8(text.substr(plainFrom, to - plainFrom));
    // Steps over the unit at `to`, which the caller writes as an escape instead.
    plainFrom = to + 1;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    std::string escape;
    if (u == u'\\') escape = "\\\\";
    else if (u == u'"') escape = "\\\"";
    else if (u == u'\n') escape = "\\n";
    else if (u == u'\r') escape = "\\r";
    else if (u == u'\t') escape = "\\t";
    else if (u < 0x20 || u == 0x7F || IsLoneSurrogate(text, i)) escape = Hex4(u);
    else continue;
    flush(i);
    quoted += escape;
  }
  flush(text.size());
  return quoted + "\"";
}

std::string TextValue(std::u16string_view text) { return NeedsQuotes(text) ? Quoted(text) : Utf16ToUtf8(text); }

std::string BoolValue(bool value) { return value ? "true" : "false"; }

std::string ColourValue(gdi::COLORREF colour) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string hex;
  // A COLORREF holds red in its lowest byte, but the text is in the order red, green, blue:
  // 0x008A28FF is written as FF288A.
  for (const unsigned channel : {GetRValue(colour), GetGValue(colour), GetBValue(colour)}) {
    hex.push_back(kDigits[channel >> 4]);
    hex.push_back(kDigits[channel & 0xF]);
  }
  return hex;
}

std::string SmoothingValue(int quality) {
  for (const SmoothingMode& mode : kSmoothingModes) {
    if (mode.quality == quality) return std::string(mode.name);
  }
  return std::to_string(quality);  // a quality that the list does not offer, as a font dialog may give it
}

// ---- values as read ----

struct Value {
  std::u16string text;
  // Kept because quotes change the meaning: a quoted number, colour or true is refused, and a
  // quoted "default" is a subset's text rather than the built-in one.
  bool quoted = false;
};

// The style so far, and what is settled once every line is read.
struct Reading {
  Style style;
  // Held apart from the weight, as the "bold" and "weight" lines may come in either order; empty
  // when there is no "bold" line.
  std::optional<bool> bold;
};

std::optional<long long> Number(const Value& value, long long min, long long max) {
  if (value.quoted) return std::nullopt;
  const std::string text = Utf16ToUtf8(value.text);
  long long n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The number must take up the whole text: "12px" stops at the "p" and is refused, as are an
  // empty value, a leading "+" and a number too large for long long.
  if (error != std::errc() || end != text.data() + text.size() || n < min || n > max) return std::nullopt;
  return n;
}

// The cast is not checked, so `min` and `max` must lie within what T can hold. On failure the
// field keeps its value.
template <class T>
bool ReadNumber(const Value& value, long long min, long long max, T& field) {
  const auto n = Number(value, min, max);
  if (n) field = static_cast<T>(*n);
  return n.has_value();
}

bool ReadBool(const Value& value, bool& field) {
  if (value.quoted) return false;
  if (value.text == u"true") field = true;
  else if (value.text == u"false") field = false;
  else return false;
  return true;
}

std::optional<gdi::COLORREF> Colour(std::u16string_view text) {
  // The "#" is optional when reading and is not written by ColourValue. It starts no comment here,
  // since comments are recognised at the start of a line alone.
  if (text.starts_with(u'#')) text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  std::array<int, 6> digits{};
  for (std::size_t i = 0; i < 6; ++i) {
    digits[i] = HexDigitValue(text[i]);
    if (digits[i] < 0) return std::nullopt;
  }
  // The reverse of ColourValue: FF288A gives the digits 15, 15, 2, 8, 8, 10, so red 255, green 40
  // and blue 138, which is 0x008A28FF.
  return RGB(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5]);
}

bool ReadColour(const Value& value, gdi::COLORREF& field) {
  const auto colour = value.quoted ? std::nullopt : Colour(value.text);
  if (colour) field = *colour;
  return colour.has_value();
}

// A text of at most `longest` units.
bool ReadText(const Value& value, std::size_t longest, std::u16string& field) {
  if (value.text.size() > longest) return false;
  field = value.text;
  return true;
}

bool ReadSmoothing(const Value& value, int& quality) {
  for (const SmoothingMode& mode : kSmoothingModes) {
    if (!value.quoted && value.text == Utf8ToUtf16(mode.name)) {
      quality = mode.quality;
      return true;
    }
  }
  // Not a listed name, so it may be the bare number that SmoothingValue writes for an unlisted
  // quality. Number() refuses a quoted value here too.
  return ReadNumber(value, 0, 255, quality);
}

bool ReadPalette(const Value& value, std::vector<gdi::COLORREF>& palette) {
  if (value.quoted) return false;
  // Gathered apart, so that a bad colour halfway leaves the palette as it was. An empty value
  // gives an empty palette.
  std::vector<gdi::COLORREF> read;
  std::u16string_view rest = value.text;
  while (!rest.empty()) {
    const std::size_t start = rest.find_first_not_of(u" \t");
    if (start == std::u16string_view::npos) break;
    rest.remove_prefix(start);
    // The last colour has no blank after it; the npos found then is brought down to the length of
    // the rest.
    const std::size_t end = std::min(rest.find_first_of(u" \t"), rest.size());
    const auto colour = Colour(rest.substr(0, end));
    if (!colour) return false;
    read.push_back(*colour);
    rest.remove_prefix(end);
  }
  palette = std::move(read);
  return true;
}

// The faces that a font's description can name: 31 units.
constexpr std::size_t kLongestFace = LF_FACESIZE - 1;
// A palette file's name line.
constexpr std::size_t kLongestPaletteName = 62;

// ---- the keys, in the order they are written ----

struct Field {
  // Matched exactly, and made of the characters IsKeyCharacter allows; a line with another kind of
  // key is refused before the table is searched.
  std::string_view key;
  std::string (*write)(const Style&);
  // False refuses the value, and with it the whole style.
  bool (*read)(const Value&, Reading&);
};

// A setting added to Style needs an entry here to be saved and read. The lambdas capture nothing,
// so they convert to plain function pointers and the table can be constexpr.
constexpr std::array kFields = {
    Field{"face", [](const Style& s) { return TextValue(s.face); },
          [](const Value& v, Reading& r) { return ReadText(v, kLongestFace, r.style.face); }},
    Field{"font_file", [](const Style& s) { return TextValue(PathToUtf16(s.fontFile)); },
          [](const Value& v, Reading& r) {
            r.style.fontFile = Utf16ToPath(v.text);
            return true;
          }},
    Field{"font_sha256", [](const Style& s) { return s.fontSha256; },
          [](const Value& v, Reading& r) {
            // Either empty, which turns off the check in StyleFontProblem, or exactly 64 digits.
            // They are stored in lower case because that check compares text.
            if (v.quoted || (!v.text.empty() && v.text.size() != 64)) return false;
            std::string digest;
            for (const char16_t u : v.text) {
              if (HexDigitValue(u) < 0) return false;
              digest.push_back(static_cast<char>(AsciiLower(u)));
            }
            r.style.fontSha256 = digest;
            return true;
          }},
    Field{"size", [](const Style& s) { return std::to_string(s.size); },
          [](const Value& v, Reading& r) { return ReadNumber(v, 1, kLargestPixelSize, r.style.size); }},
    Field{"bold", [](const Style& s) { return BoolValue(s.weight == FW_BOLD); },
          [](const Value& v, Reading& r) {
            bool bold = false;
            if (!ReadBool(v, bold)) return false;
            r.bold = bold;
            return true;
          }},
    Field{"weight", [](const Style& s) { return std::to_string(s.weight); },
          [](const Value& v, Reading& r) { return ReadNumber(v, 0, 1000, r.style.weight); }},
    Field{"italic", [](const Style& s) { return BoolValue(s.italic); },
          [](const Value& v, Reading& r) { return ReadBool(v, r.style.italic); }},
    Field{"underline", [](const Style& s) { return BoolValue(s.underline); },
          [](const Value& v, Reading& r) { return ReadBool(v, r.style.underline); }},
    Field{"strikeout", [](const Style& s) { return BoolValue(s.strikeout); },
          [](const Value& v, Reading& r) { return ReadBool(v, r.style.strikeout); }},
    Field{"charset", [](const Style& s) { return std::to_string(s.charset); },
          [](const Value& v, Reading& r) { return ReadNumber(v, 0, 255, r.style.charset); }},
    Field{"smoothing", [](const Style& s) { return SmoothingValue(s.quality); },
          [](const Value& v, Reading& r) { return ReadSmoothing(v, r.style.quality); }},
    Field{"spacing", [](const Style& s) { return std::to_string(s.spacing); },
          [](const Value& v, Reading& r) { return ReadNumber(v, -1000, 1000, r.style.spacing); }},
    Field{"width", [](const Style& s) { return std::to_string(s.width); },
          [](const Value& v, Reading& r) { return ReadNumber(v, 0, kLargestCharWidth, r.style.width); }},
    Field{"colour", [](const Style& s) { return ColourValue(s.colour); },
          [](const Value& v, Reading& r) { return ReadColour(v, r.style.colour); }},
    Field{"palette_name", [](const Style& s) { return TextValue(s.paletteName); },
          [](const Value& v, Reading& r) { return ReadText(v, kLongestPaletteName, r.style.paletteName); }},
    Field{"palette",
          [](const Style& s) {
            std::string colours;
            // A blank goes before each colour but the first, as ReadPalette splits at blanks.
            for (const gdi::COLORREF colour : s.palette) colours += (colours.empty() ? "" : " ") + ColourValue(colour);
            return colours;
          },
          [](const Value& v, Reading& r) { return ReadPalette(v, r.style.palette); }},
    Field{"seed", [](const Style& s) { return std::to_string(s.seed); },
          [](const Value& v, Reading& r) { return ReadNumber(v, 0, std::numeric_limits<std::uint32_t>::max(), r.style.seed); }},
    Field{"outline", [](const Style& s) { return std::to_string(s.effects.outline); },
          [](const Value& v, Reading& r) { return ReadNumber(v, 0, kLargestEffect, r.style.effects.outline); }},
    Field{"outline_colour", [](const Style& s) { return ColourValue(s.effects.outlineColour); },
          [](const Value& v, Reading& r) { return ReadColour(v, r.style.effects.outlineColour); }},
    Field{"shadow", [](const Style& s) { return std::to_string(s.effects.shadow); },
          [](const Value& v, Reading& r) { return ReadNumber(v, 0, kLargestEffect, r.style.effects.shadow); }},
    Field{"shadow_colour", [](const Style& s) { return ColourValue(s.effects.shadowColour); },
          [](const Value& v, Reading& r) { return ReadColour(v, r.style.effects.shadowColour); }},
    Field{"fallback_face", [](const Style& s) { return TextValue(s.fallbackFace); },
          [](const Value& v, Reading& r) { return ReadText(v, kLongestFace, r.style.fallbackFace); }},
    Field{"exclude_slash", [](const Style& s) { return BoolValue(s.slashExcluded); },
          [](const Value& v, Reading& r) { return ReadBool(v, r.style.slashExcluded); }},
    // The built-in subset is the bare word; a subset whose text is that word is quoted.
    Field{"subset",
          [](const Style& s) {
            if (!s.subset) return std::string("default");
            return *s.subset == u"default" ? Quoted(*s.subset) : TextValue(*s.subset);
          },
          [](const Value& v, Reading& r) {
            if (!v.quoted && v.text == u"default") {
              r.style.subset.reset();
            } else {
              // An empty value ends up here as an empty subset, which is not the same as the
              // built-in one.
              r.style.subset = v.text;
            }
            return true;
          }},
};

// ---- lines ----

struct Line {
  int number;
  std::string_view text;
};

std::vector<Line> Lines(std::string_view text) {
  std::vector<Line> lines;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back({++number, line});
    // The last line may have no line break, and stepping past one would then go beyond the end.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  // Without this, a text of blanks would call substr() with npos, which throws.
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// Text counts as UTF-8 when the trip through UTF-16 gives back the very same bytes.
bool IsUtf8(std::string_view text) { return Utf16ToUtf8(Utf8ToUtf16(text)) == text; }

// The value of a line's text after its "=": a quoted value with its escapes undone, or the text
// as it stands. Nothing when a quoted value is not closed or holds an unknown escape.
std::optional<Value> ValueOf(std::string_view raw) {
  raw = Trimmed(raw);
  if (!raw.starts_with('"')) return Value{Utf8ToUtf16(raw), false};
  // A single quote character both starts and ends the text, so the length is checked as well.
  if (raw.size() < 2 || !raw.ends_with('"')) return std::nullopt;
  const std::u16string inside = Utf8ToUtf16(raw.substr(1, raw.size() - 2));
  Value value{{}, true};
  for (std::size_t i = 0; i < inside.size(); ++i) {
    const char16_t u = inside[i];
    if (u == u'"') return std::nullopt;  // a quote that is not escaped ends the value early
    if (u != u'\\') {
      value.text.push_back(u);
      continue;
    }
    // A backslash at the end means that the closing quote was itself escaped, as in "abc\", so the
    // value is not closed.
    if (++i >= inside.size()) return std::nullopt;
    switch (inside[i]) {
      case u'\\':
        value.text.push_back(u'\\');
        break;
      case u'"':
        value.text.push_back(u'"');
        break;
      case u'n':
        value.text.push_back(u'\n');
        break;
      case u'r':
        value.text.push_back(u'\r');
        break;
      case u't':
        value.text.push_back(u'\t');
        break;
      case u'u': {
        if (i + 4 >= inside.size()) return std::nullopt;
        int unit = 0;
        for (std::size_t k = 1; k <= 4; ++k) {
          const int digit = HexDigitValue(inside[i + k]);
          if (digit < 0) return std::nullopt;
          unit = unit * 16 + digit;
        }
        // Stored as a single unit without asking for its partner, so that the lone surrogates that
        // Quoted() escapes come back unchanged.
        value.text.push_back(static_cast<char16_t>(unit));
        // Passes the four digits; the loop's own step then moves on to the next character.
        i += 4;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return value;
}

StyleReading Refused(StyleFileProblem problem, int line = 0, std::string key = {}, long long version = 0) {
  StyleReading reading;
  reading.error = StyleFileError{problem, line, std::move(key), version, {}};
  return reading;
}

// Why the system could not read it, in a few words.
std::u16string FileCause(std::error_code cause) {
  // An error code compared with std::errc is matched by its meaning, so the system's own codes on
  // Windows and Linux both fit.
  if (cause == std::errc::no_such_file_or_directory) return u"파일이 없습니다.";
  if (cause == std::errc::permission_denied) return u"파일을 읽을 권한이 없습니다.";
  if (cause == std::errc::is_a_directory) return u"파일이 아니라 폴더입니다.";
  return u"파일을 열 수 없습니다.";
}

bool IsKeyCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

}  // namespace

std::string StyleFileText(const Style& style) {
  // The heading starts with "#", so the parser skips it as a comment.
  std::string text = "# Runeface style\n" + std::string(kVersionKey) + " = " + std::to_string(kStyleFileVersion) + "\n";
  for (const Field& field : kFields) text += std::string(field.key) + " = " + field.write(style) + "\n";
  return text;
}

StyleReading ParseStyleText(std::string_view text) {
  // Checked here as well as in ReadStyleFile, because the text need not come from a file.
  if (text.size() > kLargestStyleFile) return Refused(StyleFileProblem::kTooLarge);
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // as Notepad saves UTF-8

  struct Entry {
    int line;
    std::string key;
    // Points into the caller's text and is still undecoded; it is decoded after the version is
    // known.
    std::string_view raw;
  };
  std::vector<Entry> entries;
  for (const Line& line : Lines(text)) {
    // Tested line by line so that the refusal can name the line.
    if (!IsUtf8(line.text)) return Refused(StyleFileProblem::kNotUtf8, line.number);
    const std::string_view trimmed = Trimmed(line.text);
    if (trimmed.empty() || trimmed.starts_with('#')) continue;
    const std::size_t equals = trimmed.find('=');
    // A line without "=" gets an empty key and is refused just below, before `equals + 1` could
    // wrap round to 0.
    const std::string_view key = equals == std::string_view::npos ? std::string_view() : Trimmed(trimmed.substr(0, equals));
    if (key.empty() || !std::ranges::all_of(key, IsKeyCharacter)) return Refused(StyleFileProblem::kNoEquals, line.number);
    // A repeated key is refused rather than letting one line win; this holds for unknown keys as
    // well.
    if (std::ranges::any_of(entries, [&](const Entry& e) { return e.key == key; })) {
      return Refused(StyleFileProblem::kTwice, line.number, std::string(key));
    }
    // The line is split at its first "=", so "face = a=b" has the value "a=b".
    entries.push_back({line.number, std::string(key), trimmed.substr(equals + 1)});
  }

  // The version first: a later one may mean anything by its other lines.
  const auto version = std::ranges::find(entries, kVersionKey, &Entry::key);
  if (version == entries.end()) return Refused(StyleFileProblem::kNotStyle);
  const std::optional<Value> versionValue = ValueOf(version->raw);
  // The upper limit is not the current version, so that a later one is reported as later and not
  // as a bad value.
  const auto number = versionValue ? Number(*versionValue, 1, std::numeric_limits<long long>::max()) : std::nullopt;
  if (!number) return Refused(StyleFileProblem::kBadValue, version->line, version->key);
  if (*number > kStyleFileVersion) return Refused(StyleFileProblem::kLaterVersion, version->line, version->key, *number);

  StyleReading reading;
  Reading read;
  for (const Entry& entry : entries) {
    if (entry.key == kVersionKey) continue;
    const auto field = std::ranges::find(kFields, entry.key, &Field::key);
    if (field == kFields.end()) {
      // The value is not decoded, so even a badly quoted one is no error under an unknown key.
      reading.unknownKeys.push_back({entry.line, entry.key});
      continue;
    }
    const std::optional<Value> value = ValueOf(entry.raw);
    if (!value || !field->read(*value, read)) return Refused(StyleFileProblem::kBadValue, entry.line, entry.key);
  }
  // A font file without a face named: its first face.
  const bool faceGiven = std::ranges::any_of(entries, [](const Entry& e) { return e.key == "face"; });
  // Style starts with the system face, which would otherwise be sought inside the font file.
  if (!faceGiven && !read.style.fontFile.empty()) read.style.face.clear();
  // "bold" is what the bold button shows: it settles the weight that "weight" gives.
  if (read.bold) {
    // With "bold = true" the weight becomes 700 whatever "weight" says. With "bold = false" a
    // weight of 700 drops to 0, but 600 stays, as the writer gives "bold = false" for 600 too.
    if (*read.bold) {
      read.style.weight = FW_BOLD;
    } else if (read.style.weight == FW_BOLD) {
      read.style.weight = 0;
    }
  }
  // Set at the very end, so a reading holds a style just when nothing was refused.
  reading.style = std::move(read.style);
  return reading;
}

StyleReading ReadStyleFile(const std::filesystem::path& path) {
  std::string bytes;
  if (const std::error_code error = ReadRegularFile(path, LastLink::Follow, kLargestStyleFile, bytes)) {
    // Gives the same answer as the parser's own size check; other failures keep their cause for
    // the message.
    if (error == std::errc::file_too_large) return Refused(StyleFileProblem::kTooLarge);
    StyleReading reading = Refused(StyleFileProblem::kUnreadable);
    reading.error.cause = error;
    return reading;
  }
  return ParseStyleText(bytes);
}

std::u16string StyleFileErrorMessage(const std::filesystem::path& path, const StyleFileError& error) {
  const std::u16string unreadable = u"스타일 파일을 읽을 수 없습니다.\n" + PathToUtf16(path) + u"\n";
  const std::u16string line = Utf8ToUtf16(std::to_string(error.line)) + u"번째 줄";
  const std::u16string key = Utf8ToUtf16(error.key);
  switch (error.problem) {
    case StyleFileProblem::kUnreadable:
      return unreadable + FileCause(error.cause);
    case StyleFileProblem::kTooLarge:
      return unreadable + u"스타일 파일로 보기에는 너무 큽니다.";
    case StyleFileProblem::kNotStyle:
      return unreadable + u"Runeface 스타일 파일이 아닙니다 (runeface_style 줄이 없습니다).";
    case StyleFileProblem::kLaterVersion:
      return unreadable + u"새 버전의 Runeface가 저장한 스타일입니다 (버전 " + Utf8ToUtf16(std::to_string(error.version)) +
             u"). 이 Runeface는 버전 " + Utf8ToUtf16(std::to_string(kStyleFileVersion)) + u"까지 읽습니다.";
    case StyleFileProblem::kNotUtf8:
      return unreadable + line + u"이 UTF-8 텍스트가 아닙니다.";
    case StyleFileProblem::kNoEquals:
      return unreadable + line + u"이 \"이름 = 값\"의 꼴이 아닙니다.";
    case StyleFileProblem::kTwice:
      return unreadable + line + u": " + key + u"이(가) 두 번 있습니다.";
    case StyleFileProblem::kBadValue:
      return unreadable + line + u": " + key + u"의 값이 올바르지 않습니다.";
  }
  // Reached for a value outside the listed problems; the switch has no default.
  return unreadable;
}

std::u16string UnknownStyleKeysMessage(const std::filesystem::path& path, const std::vector<UnknownStyleKey>& keys) {
  std::u16string listed;
  for (const UnknownStyleKey& key : keys) {
    listed += (listed.empty() ? u"" : u", ") + Utf8ToUtf16(key.key) + u" (" + Utf8ToUtf16(std::to_string(key.line)) + u"번째 줄)";
  }
  return u"스타일 파일에서 모르는 항목을 건너뛰었습니다.\n" + PathToUtf16(path) + u"\n" + listed;
}

}  // namespace rf
