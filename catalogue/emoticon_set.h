#pragma once
// The generation state: the prefix character, the subset with one glyph colour per character,
// and the catalogue lines being assembled while the catalogue is rewritten.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "catalogue/apply.h"
#include "catalogue/catalogue_changes.h"
#include "catalogue/catalogue_context.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/folder_operation.h"
#include "catalogue/line_pool.h"
#include "platform/message_box.h"
#include "subset/glyph_colours.h"
#include "subset/random_generator.h"

namespace rf {

class EmoticonSet final : public CharacterColours {
 public:
  // Builds the default subset and colours it from the settings of this moment.
  EmoticonSet(const GlyphColours& colours, const SlashOption& slash, RandomGenerator& random, CatalogueContext context);
  EmoticonSet(const EmoticonSet&) = delete;
  EmoticonSet& operator=(const EmoticonSet&) = delete;

  // Subset and colours.
  bool BuildSubset();                        // the default subset
  bool BuildSubset(std::u16string_view text);  // a copy of `text`
  bool AssignColours();
  COLORREF ColourOf(char16_t c) const override;
  std::u16string_view Subset() const { return m_ownedSubset ? std::u16string_view(*m_ownedSubset) : m_defaultSubset; }
  bool SubsetIsDefault() const { return !m_ownedSubset.has_value(); }
  const std::map<char16_t, COLORREF>& Colours() const { return m_colours; }

  // Catalogue lines.
  void BeginCatalogue();
  const char16_t* AppendLine(std::u16string_view text);
  const std::vector<const char16_t*>& Lines() const { return m_lines; }
  // The catalogue file's bytes of the lines so far.
  std::string_view CatalogueFileBytes() const { return m_bytes.bytes(); }
  // Appends the foreign items of the account's catalogue, each named with the prefix; false
  // when the catalogue cannot be opened or is empty.
  bool ReadForeignItems();

  // Rewrites the catalogue without generated items and deletes every generated picture, then
  // says "삭제 완료". When the catalogue cannot be written for want of space, the pictures go
  // first to make room; when it cannot be written at all, it says why, and the old catalogue
  // with every foreign item stays. False, once it has said why, when the catalogue was not
  // written or a picture could not be deleted.
  bool RemoveGenerated();

  // Renders every character of the map into a picture in the emoticon folder and rewrites the
  // catalogue with one item for each, replacing what an earlier run generated; reports the
  // result in a message box.
  ApplyResult Apply(const ApplyInputs& inputs);

  const char16_t m_prefix = kForeignNamePrefix;

  // What a refusal to write the catalogue needs to be told (CatalogueNotWrittenMessage).
  CatalogueRefusalDetails RefusalDetails() const { return {m_foreign.readError, m_foreign.notCarried}; }

 private:
  // Makes room for the lines of `count` generated items and the footer, so that the lines are
  // not moved as they grow: each move would touch fresh memory, which costs a fault a page.
  void ReserveItemLines(std::size_t count);
  // When the catalogue is no longer as `read` (another program wrote it meanwhile), reads its
  // foreign items again in place of those read before, keeping the lines from `firstOwnLine` on
  // (the program's own items and the footer), and so on until it stays as read; both arguments
  // follow. False when it kept changing.
  bool MergeForeignChanges(CatalogueStamp& read, std::size_t& firstOwnLine);
  // Merges as above, then writes the catalogue's lines (WriteCatalogueFile); fails with
  // CatalogueKeptChangingError when the catalogue kept changing.
  CatalogueWriteResult WriteMergedCatalogue(CatalogueStamp& read, std::size_t& firstOwnLine, PreparedCopy* backup = nullptr,
                                  PreparedReplacement* replacement = nullptr);
  // Rebuilds the map from the current subset text.
  bool BuildSubset(std::nullopt_t);
  // Apply in its steps. While it holds the folder's lock: prepares the run (the names in use,
  // the old pictures, the catalogue's foreign items, the backup and the new catalogue's file made
  // ready beside it), draws and writes every picture, then commits (the catalogue, then the old
  // pictures go; or, when it cannot be written, the new ones). Then, without the lock, reports.
  struct ApplyRun;
  CatalogueWriteResult ApplyInFolder(const FolderOperation& operation, const ApplyInputs& inputs, ApplyResult& result);
  void PrepareApply(const FolderOperation& operation, ApplyRun& run);
  void DrawPictures(const ApplyInputs& inputs, ApplyRun& run, ApplyResult& result);
  CatalogueWriteResult CommitApply(ApplyRun& run, ApplyResult& result);
  void ReportApply(const CatalogueWriteResult& written, const ApplyResult& result, ApplyProgress& progress);
  COLORREF ChooseColour(bool randomPalette, std::size_t paletteSize);

  // `names` without the pictures that a foreign item names (compared without regard to case).
  std::vector<std::filesystem::path> WithoutForeignPictures(std::vector<std::filesystem::path> names) const;

  // The foreign items of the catalogue as last read.
  struct ForeignItems {
    std::size_t count = 0;              // read
    std::size_t notCarried = 0;         // missing from the lines to be written
    std::set<std::u16string> files;     // the pictures they name, case-folded
    std::error_code readError;          // why a catalogue that is there could not be read
  };

  const GlyphColours& m_glyphColours;
  const SlashOption& m_slash;
  RandomGenerator& m_random;
  CatalogueContext m_context;

  std::u16string_view m_defaultSubset;
  std::optional<std::u16string> m_ownedSubset;
  LinePool m_pool;
  std::vector<const char16_t*> m_lines;
  CatalogueBytes m_bytes;
  std::map<char16_t, COLORREF> m_colours;
  ForeignItems m_foreign;
};

}  // namespace rf
