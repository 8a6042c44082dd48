#include "catalogue/catalogue_reader.h"

#include <algorithm>
#include <utility>

#include "catalogue/catalogue_damage.h"
#include "platform/codepage.h"
#include "platform/read_file.h"

namespace rf {

namespace {

constexpr std::u16string_view kElementStart = u"<item";
constexpr std::u16string_view kEndTagStart = u"</item";
constexpr std::size_t npos = std::u16string_view::npos;

// The markup that is carried as it stands, with what ends it.
struct MarkupForm {
  std::u16string_view start;
  std::u16string_view end;
};
constexpr MarkupForm kComment{u"<!--", u"-->"};
constexpr MarkupForm kInstruction{u"<?", u"?>"};
constexpr MarkupForm kCdata{u"<![CDATA[", u"]]>"};

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string_view TrimEnd(std::u16string_view text) {
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Where a piece of markup that is never ended stops: at the end of the text, but before the
// catalogue's closing tags there ("</tab>", "</images>" and the white space around them), which
// a rewrite writes anew after it: so the markup reads back from the line written for it as it
// was, and no rewrite adds a second pair of closing tags to it.
std::size_t OpenEnd(std::u16string_view text) {
  std::size_t end = text.size();
  for (;;) {
    while (end > 0 && IsSpace(text[end - 1])) --end;
    if (end == 0 || text[end - 1] != u'>') return end;
    std::size_t nameEnd = end - 1;
    while (nameEnd > 0 && IsSpace(text[nameEnd - 1])) --nameEnd;
    const std::u16string_view before = text.substr(0, nameEnd);
    if (before.ends_with(u"</tab")) {
      end = nameEnd - 5;
    } else if (before.ends_with(u"</images")) {
      end = nameEnd - 8;
    } else {
      return end;
    }
  }
}

// A comment, processing instruction or CDATA section.
struct Markup {
  const MarkupForm* form;
  std::size_t end;  // just past its end, or OpenEnd when it is never ended
  bool ended;
};

// The markup that begins at `at`, if any: nothing inside it ends it but its own end ("-->",
// "?>", "]]>"), so a "<" inside it begins nothing.
std::optional<Markup> MarkupAt(std::u16string_view text, std::size_t at) {
  for (const MarkupForm* form : {&kComment, &kCdata, &kInstruction}) {
    if (text.substr(at, form->start.size()) != form->start) continue;
    const std::size_t close = text.find(form->end, at + form->start.size());
    if (close != npos) return Markup{form, close + form->end.size(), true};
    return Markup{form, std::max(OpenEnd(text), at + form->start.size()), false};
  }
  return std::nullopt;
}

// Whether a processing instruction that begins at `at` is the XML declaration "<?xml ...?>": its target
// is "xml" in any case, which XML allows nowhere but at the very start of a file.
bool IsDeclaration(std::u16string_view text, std::size_t at) {
  if (text.size() < at + 5 || text.substr(at, 2) != kInstruction.start) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    const char16_t c = text[at + 2 + i];
    if (c != u"xml"[i] && c != u"XML"[i]) return false;
  }
  return text.size() == at + 5 || IsSpace(text[at + 5]) || text[at + 5] == u'?';
}

// The text of an element's content as XML reads it: the text between the markup and that of
// its CDATA sections; comments and processing instructions hold none. Every piece of markup in
// `content` is ended.
std::u16string CharacterData(std::u16string_view content) {
  std::u16string data;
  for (std::size_t i = 0; i < content.size();) {
    const std::size_t open = std::min(content.find(u'<', i), content.size());
    data += content.substr(i, open - i);
    if (open == content.size()) break;
    const std::optional<Markup> markup = MarkupAt(content, open);
    if (!markup) {
      data += u'<';
      i = open + 1;
      continue;
    }
    if (markup->form == &kCdata) {
      const std::size_t inner = open + kCdata.start.size();
      data += content.substr(inner, markup->end - kCdata.end.size() - inner);
    }
    i = markup->end;
  }
  return data;
}

// Whether an item element begins at `at`: "<item", then a space, ">", "/", "<" or the end of the
// text. "<" counts because an element cut short before another tag ends right there, and its
// text is written back with a line end after it.
bool StartsElement(std::u16string_view text, std::size_t at) {
  if (text.substr(at, kElementStart.size()) != kElementStart) return false;
  const std::size_t next = at + kElementStart.size();
  return next == text.size() || IsSpace(text[next]) || text[next] == u'>' || text[next] == u'/' || text[next] == u'<';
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

bool IsNameUnit(char16_t c) { return !IsSpace(c) && c != u'=' && c != u'>' && c != u'/' && c != u'<' && c != u'"' && c != u'\''; }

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

// How far an element's text goes, read from `from` past the markup in it, up to the first "<"
// that begins no markup that is ended.
struct Reach {
  std::size_t stop;         // that "<", or the end of the text
  std::size_t firstMarkup;  // where the first markup on the way begins; npos when there is none
};

// Where an element stops that does not end with its "</item>": before its first markup, or at
// its stop. The markup after it is read as markup between items, as it will be after the line
// written for the element, where the next line (markup, an item, the closing tags) ends nothing.
std::size_t CutShort(const Reach& reach) { return reach.firstMarkup != npos ? reach.firstMarkup : reach.stop; }

// Where an element whose start tag cannot be read ends: just past its first "</item>" (markup on
// the way is part of it, whatever it holds), else before another element or another end tag
// begins, whichever comes first, or before its first markup.
std::size_t UnreadableElementEnd(std::u16string_view text, std::size_t at) {
  Reach reach{text.size(), npos};
  for (std::size_t i = text.find(u'<', at + 1); i != npos; i = text.find(u'<', i + 1)) {
    if (const std::optional<Markup> markup = MarkupAt(text, i)) {
      if (reach.firstMarkup == npos) reach.firstMarkup = i;
      if (!markup->ended) {
        reach.stop = i;
        break;
      }
      i = markup->end - 1;  // what it holds ends nothing
      continue;
    }
    if (const std::size_t end = EndTagEnd(text, i); end != npos) return end;
    if (StartsElement(text, i) || (i + 1 < text.size() && text[i + 1] == u'/')) {
      reach.stop = i;
      break;
    }
  }
  return CutShort(reach);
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
  // The content runs to the first "<" that begins no markup that is ended: the element's end
  // tag, or it is cut short.
  Reach reach{tag->end, npos};
  for (;;) {
    reach.stop = std::min(text.find(u'<', reach.stop), text.size());
    if (reach.stop == text.size()) break;
    const std::optional<Markup> inner = MarkupAt(text, reach.stop);
    if (!inner) break;
    if (reach.firstMarkup == npos) reach.firstMarkup = reach.stop;
    if (!inner->ended) break;
    reach.stop = inner->end;
  }
  const std::size_t end = reach.stop < text.size() ? EndTagEnd(text, reach.stop) : npos;
  if (end == npos) {
    // Cut short: it runs up to the next tag or its first markup, without the spaces and line
    // ends before it.
    const std::size_t cut = CutShort(reach);
    const std::u16string_view element = TrimEnd(text.substr(at, cut - at));
    const std::u16string_view file = element.substr(std::min(element.size(), tag->end - at));
    return {VerbatimItem{std::u16string(element), std::u16string(file), VerbatimReason::Unended}, cut};
  }
  const std::u16string_view content = text.substr(tag->end, reach.stop - tag->end);
  if (reach.firstMarkup != npos) {
    // Markup inside: carried as it stood, through its real end tag.
    return {VerbatimItem{std::u16string(text.substr(at, end - at)), CharacterData(content), VerbatimReason::OtherForm}, end};
  }
  return {Classify(text.substr(at, end - at), *tag, content), end};
}

// What the reader takes next, from a "<" that is not inside an element.
struct Found {
  enum class Kind { Element, Markup, Declaration } kind;
  std::size_t at;
  std::size_t end;  // of markup and of the declaration; an element's end is ReadElement's
};

std::optional<Found> FindNext(std::u16string_view text, std::size_t from) {
  for (std::size_t at = text.find(u'<', from); at != npos; at = text.find(u'<', at + 1)) {
    if (StartsElement(text, at)) return Found{Found::Kind::Element, at, at};
    if (IsDeclaration(text, at)) {
      // The declaration is not carried: a rewrite that put it inside the tab would not be XML.
      // It holds no "<": one not ended before the next "<" is not ended, and hides nothing.
      const std::size_t next = std::min(text.find(u'<', at + 1), text.size());
      const std::size_t close = text.substr(0, next).find(kInstruction.end, at + kInstruction.start.size());
      if (close != npos) return Found{Found::Kind::Declaration, at, close + kInstruction.end.size()};
      continue;
    }
    const std::optional<Markup> markup = MarkupAt(text, at);
    if (!markup) continue;
    return Found{Found::Kind::Markup, at, markup->end};
  }
  return std::nullopt;
}

bool IsBlank(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return IsSpace(c) || c == u'\uFEFF'; });
}

// Whether `text` holds an item element that the reader would read.
bool HoldsItemElement(std::u16string_view text) {
  for (std::optional<Found> found = FindNext(text, 0); found; found = FindNext(text, found->end)) {
    if (found->kind == Found::Kind::Element) return true;
  }
  return false;
}

std::u16string Widened(std::string_view bytes) {
  std::u16string widened(bytes.size(), u'\0');
  std::transform(bytes.begin(), bytes.end(), widened.begin(),
                 [](char c) { return static_cast<char16_t>(static_cast<unsigned char>(c)); });
  return widened;
}

bool IsUtf16(TextEncoding encoding) { return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be; }

// Whether the bytes, read in an encoding or at a byte alignment other than the one they were
// decoded in (UTF-16 in either order at either alignment; byte by byte as UTF-8 or the code
// page, whose ASCII is the same), hold an item element: the items of a catalogue whose start
// is damaged, or whose mark says another encoding than its text's.
bool HoldsItemsElsewhere(std::string_view bytes, const TextStart& decoded) {
  const bool wide = IsUtf16(decoded.encoding);
  for (const TextEncoding encoding : {TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
    for (std::size_t offset = 0; offset < 2; ++offset) {
      if (wide && encoding == decoded.encoding && offset == decoded.markLength % 2) continue;
      if (bytes.size() > offset && HoldsItemElement(DecodeAs(encoding, bytes.substr(offset)))) return true;
    }
  }
  return wide && HoldsItemElement(Widened(bytes));
}

// Why a catalogue text from which no item element was read is no catalogue: it holds items in
// another encoding or alignment, or nothing of a catalogue at all (no "<images", "<tab" or
// "<item"). A text of white space (a file of only a mark too) and one of the catalogue's tags
// alone are an empty catalogue. What the markup read holds counts for neither: it is carried
// whole, and a rewrite of a catalogue of markup alone must read again as it.
std::error_code DamageOfItemless(std::string_view bytes, const TextStart& start, std::u16string_view text) {
  if (IsBlank(text)) return {};
  // The markup, found where the bytes hold it: in the UTF-16 units, or byte by byte, where the
  // ASCII of its delimiters is that of UTF-8 and of the code page (no trail byte of CP949 is one).
  const bool wide = IsUtf16(start.encoding);
  const std::size_t width = wide ? 2 : 1;
  std::string blankBytes(bytes);
  std::u16string units = wide ? std::u16string(text) : Widened(bytes.substr(start.markLength));
  for (std::optional<Found> found = FindNext(units, 0); found; found = FindNext(units, found->end)) {
    // No item element was read: all that is found is markup (or the declaration).
    std::fill(units.begin() + static_cast<std::ptrdiff_t>(found->at), units.begin() + static_cast<std::ptrdiff_t>(found->end),
              u' ');
    const std::size_t first = std::min(bytes.size(), start.markLength + width * found->at);
    const std::size_t last = std::min(bytes.size(), start.markLength + width * found->end);
    std::fill(blankBytes.begin() + static_cast<std::ptrdiff_t>(first), blankBytes.begin() + static_cast<std::ptrdiff_t>(last),
              ' ');
  }
  if (HoldsItemsElsewhere(blankBytes, start)) return CatalogueDamage::kItemsUnreadable;
  for (const std::u16string_view tag : {u"<images", u"<tab", u"<item"}) {
    if (units.find(tag) != npos) return {};
  }
  return CatalogueDamage::kNotACatalogue;
}

// Whether the UTF-16 `body` holds an item's start that its reading misses: half a unit off its
// own alignment (a byte lost or put in somewhere, a damaged sector, after which every item reads
// as other characters), or in the other byte order (two catalogues joined). "<item name=" in
// UTF-16LE bytes stands at an even offset in UTF-16LE text that reads it, at an odd one in
// UTF-16BE; anywhere else its bytes would be characters such as "椀琀攀洀 渀愀洀攀㴀", which no
// catalogue holds.
bool HoldsMisreadItem(std::string_view body, TextEncoding encoding) {
  static const std::string item = [] {
    std::string bytes;
    for (const char c : std::string_view("<item name=")) bytes += {c, '\0'};
    return bytes;
  }();
  const std::size_t readable = encoding == TextEncoding::Utf16Le ? 0 : 1;
  for (std::size_t at = body.find(item); at != std::string_view::npos; at = body.find(item, at + 1)) {
    if (at % 2 != readable) return true;
  }
  return false;
}

bool IsItem(const CatalogueEntry& entry) {
  const auto* verbatim = std::get_if<VerbatimItem>(&entry);
  return verbatim == nullptr || verbatim->reason != VerbatimReason::Markup;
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

namespace {

// Each entry of the text in turn, handed to `each`.
template <typename Each>
void ReadEntries(std::u16string_view text, Each&& each) {
  for (std::optional<Found> found = FindNext(text, 0); found;) {
    std::size_t end = found->end;
    if (found->kind == Found::Kind::Element) {
      auto [entry, elementEnd] = ReadElement(text, found->at);
      each(std::move(entry));
      end = elementEnd;
    } else if (found->kind == Found::Kind::Markup) {
      each(VerbatimItem{std::u16string(text.substr(found->at, end - found->at)), std::nullopt, VerbatimReason::Markup});
    }
    found = FindNext(text, end);
  }
}

// Room for about as many entries as the text has lines of items, so that they are seldom moved.
std::size_t EntriesIn(std::u16string_view text) {
  constexpr std::size_t kShortestItemLine = 48;
  return text.size() / kShortestItemLine;
}

}  // namespace

std::vector<CatalogueEntry> ParseCatalogueText(std::u16string_view text) {
  std::vector<CatalogueEntry> entries;
  entries.reserve(EntriesIn(text));
  ReadEntries(text, [&](CatalogueEntry&& entry) { entries.push_back(std::move(entry)); });
  return entries;
}

CatalogueRead ParseCatalogueBytes(std::string bytes, EntriesKept kept) {
  CatalogueRead read;
  if (const std::optional<TextStart> start = FileTextStart(bytes)) {
    read.encoding = start->encoding;
    const std::string_view body = std::string_view(bytes).substr(start->markLength);
    bool whole = true;
    std::u16string text;
    if (start->encoding == TextEncoding::Ansi) {
      std::optional<std::u16string> strict = AnsiToUtf16Strict(body);
      whole = strict.has_value();
      text = strict ? std::move(*strict) : AnsiToUtf16(body);  // read all the same, to tell the worse damage
    } else {
      text = DecodeAs(start->encoding, body);
    }
    bool anyItem = false;
    if (kept == EntriesKept::kAll) read.entries.reserve(EntriesIn(text));
    ReadEntries(text, [&](CatalogueEntry&& entry) {
      anyItem = anyItem || IsItem(entry);
      if (kept == EntriesKept::kForeign && IsGenerated(entry)) {
        ++read.generatedLeftOut;
      } else {
        read.entries.push_back(std::move(entry));
      }
    });
    if (!anyItem) {
      read.error = DamageOfItemless(bytes, *start, text);
    } else if (IsUtf16(start->encoding) && HoldsMisreadItem(body, start->encoding)) {
      read.error = CatalogueDamage::kItemsUnreadable;  // the items after the damage would be lost
    }
    if (!read.error && !whole) read.error = CatalogueDamage::kInvalidCodePage;
  } else {
    read.error = std::make_error_code(std::errc::illegal_byte_sequence);
  }
  if (read.error) {
    read.entries.clear();
    read.generatedLeftOut = 0;
  }
  read.bytes = std::move(bytes);
  return read;
}

CatalogueRead ReadCatalogueFile(const std::filesystem::path& file, EntriesKept kept) {
  std::string bytes;
  if (const std::error_code error = ReadRegularFile(file, LastLink::Refuse, kMaxCatalogueBytes, bytes)) {
    CatalogueRead read;
    read.error = error;
    return read;
  }
  return ParseCatalogueBytes(std::move(bytes), kept);
}

CatalogueRead ReadCatalogue(const std::filesystem::path& emoticonFolder) {
  return ReadCatalogueFile(CataloguePath(emoticonFolder));
}

}  // namespace rf
