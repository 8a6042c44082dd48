/*
 * Answers questions about font files from the one format table: which kind a path is, what the
 * file dialog's filter says, and how the readable formats are listed in a sentence. The texts
 * cover only offered formats, while the kind lookup goes through the whole table.
 */
#include "font/font_file_kind.h"

#include <vector>

#include "platform/text.h"

namespace rf {

namespace {

// Cuts each UTF-16 unit to one char, which is right only for ASCII, as the table's extensions are.
std::string Narrow(std::u16string_view ascii) { return std::string(ascii.begin(), ascii.end()); }

// "*.eot;*.ttf" for the offered formats that `wanted` takes.
template <typename Wanted>
std::u16string Patterns(Wanted wanted) {
  std::u16string patterns;
  for (const FontFileFormat& format : kFontFileFormats) {
    if (!format.offered || !wanted(format)) continue;
    if (!patterns.empty()) patterns += u';';
    patterns += u"*.";
    patterns += format.extension;
  }
  return patterns;
}

// One entry of a filter: "NAME (PATTERNS)|PATTERNS|".
std::u16string FilterEntry(std::u16string_view name, const std::u16string& patterns) {
  return std::u16string(name) + u" (" + patterns + u")|" + patterns + u"|";
}

// The offered formats except the embedded kind, in table order. The pointers stay valid because
// the table is static.
std::vector<const FontFileFormat*> FaceFiles() {
  std::vector<const FontFileFormat*> formats;
  for (const FontFileFormat& format : kFontFileFormats) {
    if (format.offered && format.kind != FontFileKind::Embedded) formats.push_back(&format);
  }
  return formats;
}

}  // namespace

FontFileKind FontFileKindOf(const std::filesystem::path& file) {
  const std::u16string name = PathToUtf16(file.filename());
  const auto dot = name.rfind(u'.');
  // Only the last dot counts: "a.b.TTF" is looked up as "TTF" and matches "ttf". A name without a
  // dot, or ending in one, comes out as Embedded.
  if (dot == std::u16string::npos) return FontFileKind::Embedded;
  const std::u16string_view extension = std::u16string_view(name).substr(dot + 1);
  // `offered` is not consulted, so a .woff file is OpenType even where the dialog does not list
  // it.
  for (const FontFileFormat& format : kFontFileFormats) {
    if (EqualsIgnoringAsciiCase(extension, format.extension)) return format.kind;
  }
  return FontFileKind::Embedded;
}

std::u16string FontFileFilter() {
  // Makes a predicate for one group; the inner lambda copies `group` because it outlives this
  // call.
  const auto in = [](FontFileGroup group) { return [group](const FontFileFormat& format) { return format.group == group; }; };
  return u"모든 파일 (*.*)|*.*|" + FilterEntry(u"모든 글꼴", Patterns([](const FontFileFormat&) { return true; })) +
         FilterEntry(u"웹폰트", Patterns(in(FontFileGroup::WebFont))) +
         FilterEntry(u"트루타입", Patterns(in(FontFileGroup::TrueType))) +
         FilterEntry(u"오픈타입", Patterns(in(FontFileGroup::OpenType))) +
         FilterEntry(u"글꼴 모음", Patterns(in(FontFileGroup::Collection))) + u"|";
}

std::string FaceFileExtensions(std::string_view last) {
  const auto formats = FaceFiles();
  std::string text;
  for (std::size_t i = 0; i < formats.size(); ++i) {
    // `last` replaces the comma only before the final item, so a single format would get no
    // separator at all.
    if (i > 0) text += i + 1 == formats.size() ? std::string(last) : std::string(", ");
    text += "." + Narrow(formats[i]->extension);
  }
  return text;
}

std::string FaceFileFormatsDescribed(std::string_view collection) {
  std::string text;
  bool collectionsDone = false;
  for (const FontFileFormat* format : FaceFiles()) {
    // The first collection format met writes out all of them, so later ones are skipped. With web
    // fonts offered the result is ".ttf, .otf, a collection (.ttc, .otc), .woff, .woff2".
    if (format->group == FontFileGroup::Collection && collectionsDone) continue;
    if (!text.empty()) text += ", ";
    if (format->group != FontFileGroup::Collection) {
      text += "." + Narrow(format->extension);
      continue;
    }
    text += std::string(collection) + " (";
    bool first = true;
    // Inside this loop `collection` is a format and hides the parameter of that name, whose text
    // has already been appended.
    for (const FontFileFormat* collection : FaceFiles()) {
      if (collection->group != FontFileGroup::Collection) continue;
      text += (first ? "." : ", .") + Narrow(collection->extension);
      first = false;
    }
    text += ")";
    collectionsDone = true;
  }
  return text;
}

}  // namespace rf
