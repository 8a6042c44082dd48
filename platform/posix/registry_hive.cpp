#include "platform/posix/registry_hive.h"

#include <fstream>
#include <sstream>

#include "platform/text.h"

namespace rf {

namespace {

constexpr std::string_view kHiveSignature = "WINE REGISTRY Version 2";

bool IsHexDigit(char16_t c) { return HexDigitValue(c) >= 0; }

// Reads a string in Wine's escaped form starting at `pos`, up to the unescaped `end`
// character; `pos` is left after `end`. Nothing when `end` never comes.
std::optional<std::u16string> ParseEscaped(std::u16string_view line, std::size_t& pos, char16_t end) {
  std::u16string out;
  while (pos < line.size()) {
    const char16_t c = line[pos++];
    if (c == end) return out;
    if (c != u'\\') {
      out.push_back(c);
      continue;
    }
    if (pos >= line.size()) return std::nullopt;
    const char16_t e = line[pos++];
    switch (e) {
      case u'a':
        out.push_back(u'\a');
        break;
      case u'b':
        out.push_back(u'\b');
        break;
      case u'e':
        out.push_back(27);
        break;
      case u'f':
        out.push_back(u'\f');
        break;
      case u'n':
        out.push_back(u'\n');
        break;
      case u'r':
        out.push_back(u'\r');
        break;
      case u't':
        out.push_back(u'\t');
        break;
      case u'v':
        out.push_back(u'\v');
        break;
      case u'x': {
        unsigned value = 0;
        int digits = 0;
        while (digits < 4 && pos < line.size() && IsHexDigit(line[pos])) {
          value = value * 16 + static_cast<unsigned>(HexDigitValue(line[pos++]));
          ++digits;
        }
        out.push_back(digits == 0 ? u'x' : static_cast<char16_t>(value));
        break;
      }
      default:
        if (e >= u'0' && e <= u'7') {
          unsigned value = static_cast<unsigned>(e - u'0');
          int digits = 1;
          while (digits < 3 && pos < line.size() && line[pos] >= u'0' && line[pos] <= u'7') {
            value = value * 8 + static_cast<unsigned>(line[pos++] - u'0');
            ++digits;
          }
          out.push_back(static_cast<char16_t>(value));
        } else {
          out.push_back(e);
        }
    }
  }
  return std::nullopt;
}

std::vector<std::uint8_t> StringData(std::u16string_view text) {
  std::string bytes;
  AppendUtf16Le(bytes, text);
  bytes.append(2, '\0');
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool StartsWith(std::u16string_view s, std::u16string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::u16string_view text) {
  std::vector<std::uint8_t> data;
  std::size_t i = 0;
  while (i < text.size()) {
    const char16_t c = text[i];
    if (c == u',' || c == u' ' || c == u'\t' || c == u'\\') {
      ++i;
      continue;
    }
    if (i + 1 >= text.size() || !IsHexDigit(c) || !IsHexDigit(text[i + 1])) return std::nullopt;
    data.push_back(static_cast<std::uint8_t>(HexDigitValue(c) * 16 + HexDigitValue(text[i + 1])));
    i += 2;
  }
  return data;
}

// Parses the data part of a value line (after "="); nothing when it is malformed.
std::optional<RegValue> ParseData(std::u16string_view text) {
  RegValue value;
  std::size_t pos = 0;
  auto parseString = [&](std::uint32_t type) -> std::optional<RegValue> {
    if (pos >= text.size() || text[pos] != u'"') return std::nullopt;
    ++pos;
    const auto s = ParseEscaped(text, pos, u'"');
    if (!s) return std::nullopt;
    value.type = type;
    value.data = StringData(*s);
    return value;
  };
  if (StartsWith(text, u"\"")) return parseString(REG_SZ);
  if (StartsWith(text, u"str:")) {
    pos = 4;
    return parseString(REG_SZ);
  }
  if (StartsWith(text, u"str(")) {
    const auto close = text.find(u"):");
    if (close == std::u16string_view::npos) return std::nullopt;
    std::uint32_t type = 0;
    for (std::size_t i = 4; i < close; ++i) {
      if (!IsHexDigit(text[i])) return std::nullopt;
      type = type * 16 + static_cast<std::uint32_t>(HexDigitValue(text[i]));
    }
    pos = close + 2;
    return parseString(type);
  }
  if (StartsWith(text, u"dword:")) {
    const auto digits = text.substr(6);
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t v = 0;
    for (const char16_t c : digits) {
      if (!IsHexDigit(c)) return std::nullopt;
      v = v * 16 + static_cast<std::uint32_t>(HexDigitValue(c));
    }
    value.type = REG_DWORD;
    value.data = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
                  static_cast<std::uint8_t>(v >> 24)};
    return value;
  }
  if (StartsWith(text, u"hex")) {
    std::size_t dataStart = 0;
    if (StartsWith(text, u"hex:")) {
      value.type = REG_BINARY;
      dataStart = 4;
    } else if (StartsWith(text, u"hex(")) {
      const auto close = text.find(u"):");
      if (close == std::u16string_view::npos || close == 4) return std::nullopt;
      std::uint32_t type = 0;
      for (std::size_t i = 4; i < close; ++i) {
        if (!IsHexDigit(text[i])) return std::nullopt;
        type = type * 16 + static_cast<std::uint32_t>(HexDigitValue(text[i]));
      }
      value.type = type;
      dataStart = close + 2;
    } else {
      return std::nullopt;
    }
    auto bytes = ParseHexBytes(text.substr(dataStart));
    if (!bytes) return std::nullopt;
    value.data = std::move(*bytes);
    return value;
  }
  return std::nullopt;
}

std::u16string_view TrimLeft(std::u16string_view s) {
  while (!s.empty() && (s.front() == u' ' || s.front() == u'\t')) s.remove_prefix(1);
  return s;
}

std::u16string_view TrimRight(std::u16string_view s) {
  while (!s.empty() && (s.back() == u' ' || s.back() == u'\t' || s.back() == u'\r')) s.remove_suffix(1);
  return s;
}

std::u16string NormaliseKeyPath(std::u16string_view path) {
  while (!path.empty() && path.front() == u'\\') path.remove_prefix(1);
  while (!path.empty() && path.back() == u'\\') path.remove_suffix(1);
  return FoldCase(path);
}

// Adds one value line of the open key; malformed lines are skipped.
void AddValueLine(std::u16string_view line, std::map<std::u16string, RegValue>& values) {
  std::size_t pos = 0;
  std::u16string name;
  if (line[0] == u'@') {
    pos = 1;
  } else if (line[0] == u'"') {
    pos = 1;
    auto parsed = ParseEscaped(line, pos, u'"');
    if (!parsed) return;
    name = std::move(*parsed);
  } else {
    return;
  }
  while (pos < line.size() && (line[pos] == u' ' || line[pos] == u'\t')) ++pos;
  if (pos >= line.size() || line[pos] != u'=') return;
  ++pos;
  auto value = ParseData(TrimLeft(line.substr(pos)));
  if (value) values[FoldCase(name)] = std::move(*value);
}

}  // namespace

RegQueryResult HiveKey::QueryValue(std::u16string_view name, std::size_t maxBytes) const {
  RegQueryResult result;
  const auto it = values_.find(FoldCase(name));
  if (it == values_.end()) return result;
  if (it->second.data.size() > maxBytes) {
    result.status = RegStatus::MoreData;
    return result;
  }
  result.status = RegStatus::Success;
  result.value = it->second;
  return result;
}

std::unique_ptr<HiveKey> RegistryHive::FindKey(std::string_view hiveText, std::u16string_view subkey) {
  const std::u16string text = Utf8ToUtf16(hiveText);
  const std::u16string wanted = NormaliseKeyPath(subkey);

  std::size_t lineStart = 0;
  bool first = true;
  bool inWanted = false;
  std::unique_ptr<HiveKey> key;
  std::u16string pending;  // a value line continued with a trailing backslash

  auto finishLine = [&](std::u16string_view line) {
    if (line.empty()) return;
    if (line[0] == u'[') {
      std::size_t pos = 1;
      const auto name = ParseEscaped(line, pos, u']');
      inWanted = name && NormaliseKeyPath(*name) == wanted;
      if (inWanted && !key) key = std::make_unique<HiveKey>();
      return;
    }
    if (inWanted && (line[0] == u'"' || line[0] == u'@')) AddValueLine(line, key->values_);
  };

  while (lineStart <= text.size()) {
    auto lineEnd = text.find(u'\n', lineStart);
    if (lineEnd == std::u16string::npos) lineEnd = text.size();
    std::u16string_view line = TrimRight(std::u16string_view(text).substr(lineStart, lineEnd - lineStart));
    lineStart = lineEnd + 1;
    if (first) {
      first = false;
      if (line != Utf8ToUtf16(kHiveSignature)) return nullptr;
      continue;
    }
    if (!pending.empty()) {
      pending += TrimLeft(line);
    } else {
      pending = line;
    }
    // Binary data is wrapped over several lines, each but the last ending with a backslash.
    if (!pending.empty() && pending.back() == u'\\' && pending.find(u"=hex") != std::u16string::npos) {
      pending.pop_back();
      continue;
    }
    finishLine(pending);
    pending.clear();
    if (lineEnd == text.size()) break;
  }
  if (!pending.empty()) finishLine(pending);
  return key;
}

std::unique_ptr<HiveKey> RegistryHive::OpenKey(std::u16string_view subkey) const {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return nullptr;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return nullptr;
  return FindKey(content.str(), subkey);
}

}  // namespace rf
