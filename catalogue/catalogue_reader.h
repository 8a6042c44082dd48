#pragma once
// Reading the catalogue as the messenger, other programs and people write it: in any encoding
// that platform/text_encoding.h tells, with any line ends, and every item element wherever it
// stands (several on a line, one spread over lines). Each element is either an item that the
// program rebuilds from its fields or, when it cannot, the element's text as it stood, which a
// rewrite carries back unchanged: no item of the user's is dropped.
//
// Comments, processing instructions and CDATA sections are carried as they stand too: inside an
// item they make it one carried as it stood, and nothing inside them (a "<", an item element)
// counts; outside items each is an entry of its own, written back in its place among the items.
// Those before "<images>" or after "</images>" come into the tab as well, where XML allows them
// just as well, so that no text of the user's is lost; only the XML declaration ("<?xml ...?>",
// which XML allows nowhere but at the start of a file) is left out, as the rewrite writes its
// own start. Markup that is never ended runs to the end of the text, but for the catalogue's
// closing tags there, which the rewrite writes anew after it.
//
// A file that holds something but no item element is looked at once more: if it holds item
// text in another encoding or alignment (its start damaged, a mark that tells another encoding
// than its text's), or nothing of a catalogue at all (a picture written over it), it is refused
// (CatalogueDamage) instead of being read as an empty catalogue that a rewrite would replace.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "platform/text_encoding.h"

namespace rf {

// The longest fields of an item that is rebuilt from them, in UTF-16 units; a name that begins
// with the foreign-name prefix may have one more, as the prefix rule makes it.
inline constexpr std::size_t kMaxItemName = 12;
inline constexpr std::size_t kMaxItemReference = 6;
inline constexpr std::size_t kMaxItemFile = 24;
// A larger catalogue is not read (file_too_large); the messenger's own hold a few hundred kilobytes.
inline constexpr std::size_t kMaxCatalogueBytes = std::size_t{64} << 20;

// Why an element is carried as it stood instead of being rebuilt.
enum class VerbatimReason {
  LongField,   // a name, reference or file text past its limit
  OtherForm,   // attributes other than one name and one reference; a value that the rebuilt form
               // cannot hold (a double quote, a line break, a zero unit); no content ("<item .../>")
  Unreadable,  // a start tag that cannot be read: the element runs to its "</item>", or up to
               // where another element or an end tag begins
  Unended,     // its content is not followed by "</item>": the element runs up to the next tag or
               // up to the first markup in it, which is then read as markup between items
  Markup,      // no item: a comment, processing instruction or CDATA section between items, whole
};
// An item whose content holds markup and ends with its "</item>" is one of OtherForm; its file
// text is that of its content as XML reads it (the text of its CDATA sections, none of its
// comments and processing instructions).

// An item element carried as it stood, or markup between items (VerbatimReason::Markup).
struct VerbatimItem {
  std::u16string text;                 // from "<item" to its "</item>" (or as far as it goes); the whole markup
  std::optional<std::u16string> file;  // its content, the picture it names, when its start tag could be read
  VerbatimReason reason;
  bool operator==(const VerbatimItem&) const = default;
};

using CatalogueEntry = std::variant<CatalogueItem, VerbatimItem>;

// The picture file text an entry names; null when it cannot be told.
const std::u16string* FileOf(const CatalogueEntry& entry);
// An entry is generated when the file text it names begins with "_QV!" (case-sensitively),
// whatever its form: generated pictures are found by their names alone.
bool IsGenerated(const CatalogueEntry& entry);
// "\t\t" TEXT "\r\n": the line that carries a verbatim item back.
std::u16string FormatVerbatimLine(const VerbatimItem& item);

// A catalogue as read, or why it could not be.
struct CatalogueRead {
  // Success, or why nothing was read: no_such_file_or_directory (there is no catalogue),
  // too_many_symbolic_link_levels (the catalogue is a link, which is not followed),
  // is_a_directory, invalid_argument (no regular file), permission_denied, file_too_large (more
  // than kMaxCatalogueBytes), io_error or another cause of the system's; illegal_byte_sequence
  // when the file is no text (it begins with a zero byte and is no UTF-16 that can be told);
  // a CatalogueDamage (catalogue/catalogue_damage.h) when it is not a catalogue that can be
  // read whole: items that cannot be read, nothing of a catalogue, bytes that the code page does
  // not define. There are no entries then.
  std::error_code error;
  // The file as read, so that a later reading can tell whether it has changed: also when it is
  // no text; empty when it could not be read or is empty (an empty file reads with no entries).
  std::string bytes;
  TextEncoding encoding = TextEncoding::Ansi;
  // Every item element, in file order: generated, foreign, rebuilt or verbatim; and the markup
  // between them. Without the generated ones where they were left out (EntriesKept::kForeign).
  std::vector<CatalogueEntry> entries;
  // The generated entries left out.
  std::size_t generatedLeftOut = 0;

  // The entries that are not generated: the items (and markup) a rewrite must carry.
  std::size_t ForeignCount() const;
};

// Which entries a reading keeps: every one, or only those a rewrite carries (the generated ones
// only counted, for a catalogue of thousands of them whose entries would be of no use).
enum class EntriesKept { kAll, kForeign };

// The account's catalogue (CataloguePath of the emoticon folder).
CatalogueRead ReadCatalogue(const std::filesystem::path& emoticonFolder);
CatalogueRead ReadCatalogueFile(const std::filesystem::path& file, EntriesKept kept = EntriesKept::kAll);
// A catalogue file's bytes, such as those a rewrite is about to write.
CatalogueRead ParseCatalogueBytes(std::string bytes, EntriesKept kept = EntriesKept::kAll);
// The item elements of a catalogue's text, and the markup between them.
std::vector<CatalogueEntry> ParseCatalogueText(std::u16string_view text);

}  // namespace rf
