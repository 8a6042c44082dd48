#include "catalogue/emoticon_set.h"

#include <system_error>

#include "catalogue/catalogue_file.h"
#include "catalogue/folder_operation.h"
#include "catalogue/generated_files.h"
#include "catalogue/operation_messages.h"
#include "platform/text_line_reader.h"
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
    return m_glyphColours.m_palette[static_cast<std::size_t>(m_random.Next()) % paletteSize];
  }
  return m_glyphColours.m_colour;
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
  const bool randomPalette = m_glyphColours.m_randomPalette;
  const std::size_t paletteSize = m_glyphColours.m_palette.size();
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
  const bool randomPalette = m_glyphColours.m_randomPalette;
  const std::size_t paletteSize = m_glyphColours.m_palette.size();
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
      FormatItemLine(u"&quot;", u"false", std::u16string(kGeneratedPrefix.size() + 8, u'0')).size();
  m_lines.reserve(m_lines.size() + count + 1);
  m_bytes.Reserve(count * longest + kCatalogueFooter.size());
}

bool EmoticonSet::ReadForeignItems() {
  TextLineReader reader;
  if (!reader.Open(CataloguePath(m_context.emoticonFolder))) return false;
  while (const auto line = reader.ReadWholeLine(kCatalogueMaxLineUnits)) {
    const auto item = ParseItemLine(*line);
    if (!item || IsGeneratedItem(*item)) continue;
    // Foreign items only show when typed with the prefix, so the bare characters are ours.
    const bool prefixed = !item->name.empty() && item->name.front() == m_prefix;
    const std::u16string name = prefixed ? item->name : std::u16string(1, m_prefix) + item->name;
    AppendLine(FormatItemLine(name, item->reference, item->file));
  }
  return true;
}

bool EmoticonSet::RemoveGenerated() {
  const fs::path& folder = m_context.emoticonFolder;
  const FolderOperation operation(m_context);
  if (!operation) return false;
  const Folder open(folder);
  std::vector<fs::path> generated = operation.GeneratedEntries();
  BeginCatalogue();
  ReadForeignItems();
  AppendLine(kCatalogueFooter);
  // The catalogue is rewritten before the pictures go, so that a catalogue that cannot be
  // written keeps both its items and their pictures; only a full disk makes the pictures go
  // first, since they are what frees the room.
  CatalogueWriteResult written = WriteCatalogueFile(folder, m_bytes.bytes(), m_context.fileCalls);
  if (!written && IsDiskFull(written.error)) {
    RemoveEntries(open, generated, m_context.fileCalls);
    written = WriteCatalogueFile(folder, m_bytes.bytes(), m_context.fileCalls);
  }
  if (!written) {
    m_context.messages.Show(CatalogueWriteFailedMessage(written.error), MB_ICONERROR | MB_OK);
    return false;
  }
  const std::error_code removal = RemoveEntries(open, generated, m_context.fileCalls);
  m_context.messages.Show(u"삭제 완료", MB_ICONINFORMATION | MB_OK);
  if (written.backupFailure) m_context.messages.Show(BackupNotMadeMessage(*written.backupFailure), MB_ICONWARNING | MB_OK);
  if (removal) {
    m_context.messages.Show(OldPicturesNotDeletedMessage(removal), MB_ICONWARNING | MB_OK);
    return false;
  }
  return true;
}

}  // namespace rf
