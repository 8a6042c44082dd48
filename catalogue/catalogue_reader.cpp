#include "catalogue/catalogue_reader.h"

#include <utility>

#include "platform/read_file.h"

namespace rf {

namespace {

constexpr std::u16string_view kElementStart = u"<item";
constexpr std::u16string_view kEndTagStart = u"</item";
constexpr std::size_t npos = std::u16string_view::npos;

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string_view TrimEnd(std::u16string_view text) {
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Whether an item element begins at `at`: "<item", then a space, ">", "/", "<" or the end of the
// text. "<" counts because an element cut short before another tag ends right there, and its
// text is written back with a line end after it.
bool StartsElement(std::u16string_view text, std::size_t at) {
  if (text.substr(at, kElementStart.size()) != kElementStart) return false;
  const std::size_t next = at + kElementStart.size();
  return next == text.size() || IsSpace(text[next]) || text[next] == u'>' || text[next] == u'/' || text[next] == u'<';
}

std::size_t FindElement(std::u16string_view text, std::size_t from) {
  for (std::size_t at = text.find(kElementStart, from); at != npos; at = text.find(kElementStart, at + 1)) {
    if (StartsElement(text, at)) return at;
  }
  return npos;
}

// Just past the end tag "</item>" (spaces allowed before its ">") that begins at `at`, or npos.
std::size_t EndTagEnd(std::u16string_view text, std::size_t at) {
  if (text.substr(at, kEndTagStart.size()) != kEndTagStart) return npos;
  std::size_t i = at + kEndTagStart.size();
  while (i < text.size() && IsSpace(text[i])) ++i;
  return i < text.size() && text[i] == u'>' ? i + 1 : npos;
}

struct Attribute {
  std::u16string_view name;
  std::u16string_view value;
};

struct StartTag {
  std::size_t end = 0;  // just past its ">"
  bool empty = false;   // "<item ... />"
  std::vector<Attribute> attributes;
};

bool IsNameUnit(char16_t c) {
  return !IsSpace(c) && c != u'=' && c != u'>' && c != u'/' && c != u'<' && c != u'"' && c != u'\'';
}

// The start tag of the element at `at`: attributes set apart by spaces, each NAME = "VALUE" or
// 'VALUE' with spaces allowed around "=". A value holds no "<", as in XML, so a tag never reaches
// into the next one. Nothing when it is not such a tag.
std::optional<StartTag> ReadStartTag(std::u16string_view text, std::size_t at) {
  StartTag tag;
  std::size_t i = at + kElementStart.size();
  const auto skipSpaces = [&] {
    while (i < text.size() && IsSpace(text[i])) ++i;
  };
  for (;;) {
    const std::size_t before = i;
    skipSpaces();
    if (i >= text.size()) return std::nullopt;
    if (text[i] == u'>') {
      tag.end = i + 1;
      return tag;
    }
    if (text[i] == u'/') {
      if (i + 1 >= text.size() || text[i + 1] != u'>') return std::nullopt;
      tag.end = i + 2;
      tag.empty = true;
      return tag;
    }
    if (i == before) return std::nullopt;
    const std::size_t nameBegin = i;
    while (i < text.size() && IsNameUnit(text[i])) ++i;
    if (i == nameBegin) return std::nullopt;
    const std::u16string_view name = text.substr(nameBegin, i - nameBegin);
    skipSpaces();
    if (i >= text.size() || text[i] != u'=') return std::nullopt;
    ++i;
    skipSpaces();
    if (i >= text.size() || (text[i] != u'"' && text[i] != u'\'')) return std::nullopt;
    const char16_t quote = text[i++];
    const std::size_t valueBegin = i;
    while (i < text.size() && text[i] != quote && text[i] != u'<') ++i;
    if (i >= text.size() || text[i] != quote) return std::nullopt;
    tag.attributes.push_back({name, text.substr(valueBegin, i - valueBegin)});
    ++i;
  }
}

// Where an element whose start tag cannot be read ends: just past its first "</item>", or before
// another element or another end tag begins, whichever comes first.
std::size_t UnreadableElementEnd(std::u16string_view text, std::size_t at) {
  for (std::size_t i = text.find(u'<', at + 1); i != npos; i = text.find(u'<', i + 1)) {
    if (const std::size_t end = EndTagEnd(text, i); end != npos) return end;
    if (StartsElement(text, i) || (i + 1 < text.size() && text[i + 1] == u'/')) return i;
  }
  return text.size();
}

// Whether a field can be written back inside the rebuilt item line as it is.
bool FitsRebuiltLine(std::u16string_view field, bool attribute) {
  for (const char16_t c : field) {
    if (c == u'\0' || c == u'\r' || c == u'\n' || (attribute && c == u'"')) return false;
  }
  return true;
}

// A complete element: the rebuilt item, or why it is carried verbatim.
CatalogueEntry Classify(std::u16string_view element, const StartTag& tag, std::u16string_view file) {
  const auto verbatim = [&](VerbatimReason reason) {
    return VerbatimItem{std::u16string(element), std::u16string(file), reason};
  };
  const Attribute* name = nullptr;
  const Attribute* reference = nullptr;
  for (const Attribute& attribute : tag.attributes) {
    const Attribute** slot = attribute.name == u"name" ? &name : attribute.name == u"reference" ? &reference : nullptr;
    if (slot == nullptr || *slot != nullptr) return verbatim(VerbatimReason::OtherForm);
    *slot = &attribute;
  }
  if (name == nullptr || reference == nullptr || !FitsRebuiltLine(name->value, true) ||
      !FitsRebuiltLine(reference->value, true) || !FitsRebuiltLine(file, false)) {
    return verbatim(VerbatimReason::OtherForm);
  }
  const bool prefixed = !name->value.empty() && name->value.front() == kForeignNamePrefix;
  if (name->value.size() > kMaxItemName + (prefixed ? 1 : 0) || reference->value.size() > kMaxItemReference ||
      file.size() > kMaxItemFile) {
    return verbatim(VerbatimReason::LongField);
  }
  return CatalogueItem{std::u16string(name->value), std::u16string(reference->value), std::u16string(file)};
}

// The element that begins at `at`, and where the text after it goes on.
std::pair<CatalogueEntry, std::size_t> ReadElement(std::u16string_view text, std::size_t at) {
  const std::optional<StartTag> tag = ReadStartTag(text, at);
  if (!tag) {
    const std::size_t end = UnreadableElementEnd(text, at);
    return {VerbatimItem{std::u16string(TrimEnd(text.substr(at, end - at))), std::nullopt, VerbatimReason::Unreadable}, end};
  }
  if (tag->empty) {
    return {VerbatimItem{std::u16string(text.substr(at, tag->end - at)), std::nullopt, VerbatimReason::OtherForm}, tag->end};
  }
  const std::size_t contentEnd = std::min(text.find(u'<', tag->end), text.size());
  const std::size_t end = contentEnd < text.size() ? EndTagEnd(text, contentEnd) : npos;
  if (end == npos) {
    // Cut short: it runs up to the next tag, without the spaces and line ends before it.
    const std::u16string_view element = TrimEnd(text.substr(at, contentEnd - at));
    const std::u16string_view file = element.substr(std::min(element.size(), tag->end - at));
    return {VerbatimItem{std::u16string(element), std::u16string(file), VerbatimReason::Unended}, contentEnd};
  }
  return {Classify(text.substr(at, end - at), *tag, text.substr(tag->end, contentEnd - tag->end)), end};
}

}  // namespace

const std::u16string* FileOf(const CatalogueEntry& entry) {
  if (const auto* item = std::get_if<CatalogueItem>(&entry)) return &item->file;
  const auto& verbatim = std::get<VerbatimItem>(entry);
  return verbatim.file ? &*verbatim.file : nullptr;
}

bool IsGenerated(const CatalogueEntry& entry) {
  const std::u16string* file = FileOf(entry);
  return file != nullptr && file->starts_with(kGeneratedPrefix);
}

std::u16string FormatVerbatimLine(const VerbatimItem& item) { return u"\t\t" + item.text + u"\r\n"; }

std::size_t CatalogueRead::ForeignCount() const {
  std::size_t count = 0;
  for (const CatalogueEntry& entry : entries) count += IsGenerated(entry) ? 0 : 1;
  return count;
}

std::vector<CatalogueEntry> ParseCatalogueText(std::u16string_view text) {
  std::vector<CatalogueEntry> entries;
  for (std::size_t at = FindElement(text, 0); at != npos;) {
    auto [entry, end] = ReadElement(text, at);
    entries.push_back(std::move(entry));
    at = FindElement(text, end);
  }
  return entries;
}

CatalogueRead ParseCatalogueBytes(std::string bytes) {
  CatalogueRead read;
  if (std::optional<DecodedText> decoded = DecodeText(bytes)) {
    read.encoding = decoded->encoding;
    read.entries = ParseCatalogueText(decoded->text);
  } else {
    read.error = std::make_error_code(std::errc::illegal_byte_sequence);
  }
  read.bytes = std::move(bytes);
  return read;
}

CatalogueRead ReadCatalogueFile(const std::filesystem::path& file) {
  std::string bytes;
  if (const std::error_code error = ReadRegularFile(file, LastLink::Refuse, kMaxCatalogueBytes, bytes)) {
    CatalogueRead read;
    read.error = error;
    return read;
  }
  return ParseCatalogueBytes(std::move(bytes));
}

CatalogueRead ReadCatalogue(const std::filesystem::path& emoticonFolder) {
  return ReadCatalogueFile(CataloguePath(emoticonFolder));
}

}  // namespace rf
