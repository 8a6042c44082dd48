#include "catalogue/emoticon_set.h"

#include <system_error>

#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_reader.h"
#include "catalogue/folder_operation.h"
#include "catalogue/generated_files.h"
#include "catalogue/operation_messages.h"
#include "platform/text.h"
#include "subset/default_subset.h"

namespace rf {

namespace fs = std::filesystem;

EmoticonSet::EmoticonSet(const GlyphColours& colours, const SlashOption& slash, RandomGenerator& random,
                         CatalogueContext context)
    : m_glyphColours(colours), m_slash(slash), m_random(random), m_context(context), m_defaultSubset(DefaultSubset) {
  BuildSubset();
  AssignColours();
}

COLORREF EmoticonSet::ChooseColour(bool randomPalette, std::size_t paletteSize) {
  if (randomPalette && paletteSize > 0) {
    return m_glyphColours.Palette()[static_cast<std::size_t>(m_random.Next()) % paletteSize];
  }
  return m_glyphColours.Colour();
}

bool EmoticonSet::BuildSubset() {
  m_ownedSubset.reset();
  return BuildSubset(std::nullopt);
}

bool EmoticonSet::BuildSubset(std::u16string_view text) {
  if (text.empty()) {
    // Nothing to keep: the set holds an empty subset and no characters.
    m_ownedSubset.emplace();
    m_colours.clear();
    return false;
  }
  m_ownedSubset.emplace(text);
  return BuildSubset(std::nullopt);
}

bool EmoticonSet::BuildSubset(std::nullopt_t) {
  m_colours.clear();
  const bool randomPalette = m_glyphColours.RandomPalette();
  const std::size_t paletteSize = m_glyphColours.Palette().size();
  for (const char16_t u : Subset()) {
    if (u == u'\0') break;  // the text ends at its first terminator
    if (u <= u' ') continue;
    if (!m_slash.m_checked && u == m_prefix) continue;
    // A colour is drawn for every character taken, also for one already in the map.
    const COLORREF colour = ChooseColour(randomPalette, paletteSize);
    m_colours.try_emplace(u, colour);
  }
  return !m_colours.empty();
}

bool EmoticonSet::AssignColours() {
  const bool randomPalette = m_glyphColours.RandomPalette();
  const std::size_t paletteSize = m_glyphColours.Palette().size();
  for (auto& [character, colour] : m_colours) colour = ChooseColour(randomPalette, paletteSize);
  return true;
}

COLORREF EmoticonSet::ColourOf(char16_t c) const {
  const auto it = m_colours.find(c);
  return it == m_colours.end() ? 0 : it->second;
}

void EmoticonSet::BeginCatalogue() {
  m_pool.Clear();
  m_lines.clear();
  m_bytes.Clear();
  AppendLine(kCatalogueHeader);
}

const char16_t* EmoticonSet::AppendLine(std::u16string_view text) {
  const char16_t* stored = m_pool.Store(text);
  m_lines.push_back(stored);
  if (stored != nullptr) m_bytes.Append(stored);  // as written from the stored line: up to a zero unit
  return stored;
}

void EmoticonSet::ReserveItemLines(std::size_t count) {
  // The longest item line of a generated picture: the longest escaped name and a whole file name.
  static const std::size_t longest =
      FormatItemLine(std::u16string(kLongestItemName, u'x'), u"false", std::u16string(kGeneratedPrefix.size() + 8, u'0')).size();
  m_lines.reserve(m_lines.size() + count + 1);
  m_bytes.Reserve(count * longest + kCatalogueFooter.size());
}

bool EmoticonSet::ReadForeignItems() {
  const CatalogueRead read = ReadCatalogue(m_context.emoticonFolder);
  m_foreign = {};
  if (read.error != std::errc::no_such_file_or_directory) m_foreign.readError = read.error;
  if (read.error || read.bytes.empty()) return false;
  m_foreign.count = read.ForeignCount();
  for (const CatalogueEntry& entry : read.entries) {
    if (IsGenerated(entry)) continue;
    if (const std::u16string* file = FileOf(entry)) m_foreign.files.insert(FoldCase(*file));
    if (const auto* verbatim = std::get_if<VerbatimItem>(&entry)) {
      // A zero unit would end the stored line there; such an item is left out, and the count of
      // the items written tells it.
      if (verbatim->text.find(u'\0') == std::u16string::npos) AppendLine(FormatVerbatimLine(*verbatim));
      continue;
    }
    const auto& item = std::get<CatalogueItem>(entry);
    // Foreign items only show when typed with the prefix, so the bare characters are ours.
    const bool prefixed = !item.name.empty() && item.name.front() == m_prefix;
    const std::u16string name = prefixed ? item.name : std::u16string(1, m_prefix) + item.name;
    AppendLine(FormatItemLine(name, item.reference, item.file));
  }
  return true;
}

bool EmoticonSet::MergeForeignChanges(CatalogueStamp& read, std::size_t& firstOwnLine) {
  const fs::path catalogue = CataloguePath(m_context.emoticonFolder);
  for (int attempt = 0;; ++attempt) {
    const CatalogueStamp now = StampOf(catalogue);
    if (now == read) return true;
    if (attempt == kCatalogueMergeAttempts) return false;
    read = now;
    std::vector<std::u16string> own;
    own.reserve(m_lines.size() - firstOwnLine);
    for (std::size_t i = firstOwnLine; i < m_lines.size(); ++i) {
      if (m_lines[i] != nullptr) own.emplace_back(m_lines[i]);
    }
    BeginCatalogue();
    ReadForeignItems();
    firstOwnLine = m_lines.size();
    for (const std::u16string& line : own) AppendLine(line);
  }
}

std::vector<fs::path> EmoticonSet::WithoutForeignPictures(std::vector<fs::path> names) const {
  std::erase_if(names, [this](const fs::path& name) { return m_foreign.files.contains(FoldCase(PathToUtf16(name.stem()))); });
  return names;
}

bool EmoticonSet::RemoveGenerated() {
  CatalogueWriteResult written;
  std::error_code removal;
  {
    const FolderOperation operation(m_context);
    if (!operation) return false;
    const fs::path& folder = m_context.emoticonFolder;
    const Folder open(folder);
    CatalogueStamp read = StampOf(CataloguePath(folder));
    BeginCatalogue();
    ReadForeignItems();
    std::size_t firstOwnLine = m_lines.size();
    AppendLine(kCatalogueFooter);
    // A picture that a foreign item names is the user's, whatever its name looks like.
    std::vector<fs::path> generated = WithoutForeignPictures(operation.GeneratedEntries());
    // The catalogue is rewritten before the pictures go, so that a catalogue that cannot be
    // written keeps both its items and their pictures; only a full disk makes the pictures go
    // first, since they are what frees the room.
    written = WriteMergedCatalogue(read, firstOwnLine);
    if (!written && IsDiskFull(written.error)) {
      RemoveEntries(open, generated, m_context.fileCalls);
      written = WriteMergedCatalogue(read, firstOwnLine);
    }
    if (written) {
      generated = WithoutForeignPictures(std::move(generated));  // the items of a merged change too
      removal = RemoveEntries(open, generated, m_context.fileCalls);
    }
  }
  // The folder's lock is given back before any message waits for the user.
  if (!written) {
    m_context.messages.Show(CatalogueNotWrittenMessage(written.error, RefusalDetails()), MB_ICONERROR | MB_OK);
    return false;
  }
  m_context.messages.Show(u"삭제 완료", MB_ICONINFORMATION | MB_OK);
  if (written.backupFailure) m_context.messages.Show(BackupNotMadeMessage(*written.backupFailure), MB_ICONWARNING | MB_OK);
  if (removal) {
    m_context.messages.Show(OldPicturesNotDeletedMessage(removal), MB_ICONWARNING | MB_OK);
    return false;
  }
  return true;
}

CatalogueWriteResult EmoticonSet::WriteMergedCatalogue(CatalogueStamp& read, std::size_t& firstOwnLine, PreparedCopy* backup,
                                             PreparedReplacement* replacement) {
  if (!MergeForeignChanges(read, firstOwnLine)) return {{MakeErrorCode(CatalogueRefusal::KeptChanging)}, std::nullopt};
  // A catalogue that is there but cannot be read is never replaced by one without its items.
  if (m_foreign.readError) return {{MakeErrorCode(CatalogueRefusal::Unreadable)}, std::nullopt};
  // Every foreign item read is among the lines about to be written, as they will be read back.
  const std::size_t carried = CountForeignItems(m_lines, 1, firstOwnLine);
  if (carried != m_foreign.count) {
    m_foreign.notCarried = m_foreign.count > carried ? m_foreign.count - carried : carried - m_foreign.count;
    return {{MakeErrorCode(CatalogueRefusal::ItemsNotCarried)}, std::nullopt};
  }
  return WriteCatalogueFile(m_context.emoticonFolder, m_bytes.bytes(), m_context.fileCalls, backup, replacement);
}

}  // namespace rf
