#include "catalogue/apply.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "catalogue/catalogue_changes.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/crc32_mpeg2.h"
#include "catalogue/emoticon_set.h"
#include "catalogue/folder_operation.h"
#include "catalogue/generated_files.h"
#include "catalogue/operation_messages.h"
#include "catalogue/picture_pipeline.h"
#include "catalogue/picture_writer.h"
#include "imaging/bitmap_writer.h"
#include "imaging/glyph_rasteriser.h"
#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

std::uint32_t GeneratedNameNumber(std::string_view nameSeed, int appliedCount, std::int32_t time) {
  char digits[2 * 12];
  char* end = std::to_chars(std::begin(digits), std::end(digits), appliedCount).ptr;
  end = std::to_chars(end, std::end(digits), time).ptr;
  return Crc32Mpeg2(std::string_view(digits, static_cast<std::size_t>(end - digits)), Crc32Mpeg2(nameSeed));
}

std::string GeneratedFileNameAscii(std::uint32_t number) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string name(kGeneratedPrefix.begin(), kGeneratedPrefix.end());
  for (int shift = 28; shift >= 0; shift -= 4) name.push_back(kHex[(number >> shift) & 0xF]);
  return name;
}

std::u16string GeneratedFileName(std::string_view nameSeed, int appliedCount, std::int32_t time) {
  const std::string name = GeneratedFileNameAscii(GeneratedNameNumber(nameSeed, appliedCount, time));
  return std::u16string(name.begin(), name.end());
}

std::u16string ItemName(char16_t c) {
  switch (c) {
    case u'"': return u"&quot;";
    case u'&': return u"&amp;";
    case u'\'': return u"&apos;";
    case u'<': return u"&lt;";
    case u'>': return u"&gt;";
    default: return std::u16string(1, c);
  }
}

namespace {

std::u16string Number(std::size_t value) { return Utf8ToUtf16(std::to_string(value)); }

std::u16string ResultMessage(const ApplyResult& result, std::size_t total) {
  if (result.notApplied.empty()) return Number(static_cast<std::size_t>(result.applied)) + u"개가 적용되었습니다.";
  return Number(total) + u"개중 " + Number(static_cast<std::size_t>(result.applied)) +
         u"개가 적용되었습니다.\n\n-적용되지 않은 문자-\n" + ShownCharacters(result.notApplied);
}

std::int32_t CurrentTime() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::time(nullptr))); }

}  // namespace

ApplyResult EmoticonSet::Apply(const ApplyInputs& inputs) {
  ApplyResult result;
  CatalogueWriteResult written;
  {
    const FolderOperation operation(m_context);
    if (!operation) return result;
    written = ApplyInFolder(operation, inputs, result);
  }
  // The folder's lock is given back before any message waits for the user.
  inputs.progress.SetPosition(100);
  if (written) {
    m_context.messages.Show(ResultMessage(result, m_colours.size()), MB_ICONINFORMATION | MB_OK);
    if (result.pictureError) m_context.messages.Show(PicturesNotWrittenMessage(result.pictureError), MB_ICONWARNING | MB_OK);
    if (result.oldPictureError) m_context.messages.Show(OldPicturesNotDeletedMessage(result.oldPictureError), MB_ICONWARNING | MB_OK);
    if (written.backupFailure) m_context.messages.Show(BackupNotMadeMessage(*written.backupFailure), MB_ICONWARNING | MB_OK);
  } else {
    m_context.messages.Show(CatalogueNotWrittenMessage(written.error, RefusalDetails()), MB_ICONERROR | MB_OK);
  }
  inputs.progress.SetStateText(u"준비");
  inputs.progress.SetPosition(0);
  return result;
}

CatalogueWriteResult EmoticonSet::ApplyInFolder(const FolderOperation& operation, const ApplyInputs& inputs, ApplyResult& result) {
  const Folder folder(m_context.emoticonFolder);
  // The old pictures stay until the new catalogue is in place, and no new picture takes a name
  // that is in use: a failed run leaves the account exactly as it was.
  TakenPictureNames taken;
  taken.Reserve(operation.Entries().size() + m_colours.size());
  for (const ListedEntry& entry : operation.Entries()) taken.Add(entry.name);
  std::vector<fs::path> oldPictures = operation.GeneratedEntries();

  CatalogueStamp read = StampOf(CataloguePath(folder.path()));
  BeginCatalogue();
  ReadForeignItems();
  std::size_t firstOwnLine = m_lines.size();
  ReserveItemLines(m_colours.size());

  // One square and one description serve every character.
  const int side = 2 * std::abs(inputs.sources.font.LogFont().lfHeight);
  gdi::BITMAPINFOHEADER header = GlyphSquareHeader(side);
  const gdi::BitmapHandle square = gdi::CreateDIBSection(header);
  const gdi::DcHandle dc = gdi::CreateCompatibleDC();
  if (square && dc) gdi::SelectObject(*dc, square.get());

  const std::size_t step = m_colours.size() / 9 + 1;
  inputs.progress.SetPosition(0);
  inputs.progress.SetStateText(u"진행중");

  // Meanwhile the backup of the present catalogue is copied and synced, to be put in place just
  // before the new catalogue (as long as the catalogue has not changed by then), and the new
  // catalogue's file is made ready, to be written once the last picture has its name.
  std::optional<PreparedCopy> backup;
  std::optional<PreparedReplacement> newCatalogue;
  const auto prepare = [&] {
    backup.emplace(CatalogueBackupPath(folder.path()), CataloguePath(folder.path()), m_context.fileCalls);
    newCatalogue.emplace(CataloguePath(folder.path()), m_context.fileCalls);
  };
  std::jthread preparing;
  try {
    preparing = std::jthread(prepare);
  } catch (const std::system_error&) {
    prepare();  // no thread to be had (a memory or process limit): made here instead
  }

  PictureWriter writer(folder, std::move(taken), inputs.sources.font.FaceName(),
                       inputs.clock ? inputs.clock : CurrentTime, m_context.fileCalls);
  PicturePipeline pipeline(writer, inputs.pipelined);
  const GlyphSources& sources = inputs.sources;
  // The characters in turn, and whether each was drawn (and so handed to the pipeline); the
  // first `settled` of them are in the catalogue's lines or among those not applied. Items are
  // added as the names of their pictures come back, while the rest are still being drawn.
  std::vector<std::pair<char16_t, bool>> characters;
  std::size_t settled = 0;
  std::vector<std::string> created;  // the pictures' names, to be removed again if the catalogue is not written
  characters.reserve(m_colours.size());
  created.reserve(m_colours.size());
  const auto settle = [&](const std::vector<std::optional<std::string>>& names) {
    for (const std::optional<std::string>& picture : names) {
      while (!characters[settled].second) result.notApplied.push_back(characters[settled++].first);
      const char16_t c = characters[settled++].first;
      if (picture) {
        const std::u16string name(picture->begin(), picture->end());  // ASCII
        AppendLine(FormatItemLine(ItemName(c), u"false", name));
        created.push_back(*picture);
        ++result.applied;
      } else {
        result.notApplied.push_back(c);
      }
    }
  };
  constexpr std::size_t kSettleEvery = 64;
  std::vector<std::uint8_t> file;
  std::size_t visited = 0;
  for (const auto& [c, colour] : m_colours) {
    if (++visited % step == 0) inputs.progress.Step();
    if (visited % kSettleEvery == 0) settle(pipeline.TakeNames());
    if (c == m_prefix) continue;  // never a picture of its own
    // A character that cannot be drawn, or whose picture would have no pixels, is not applied;
    // it never reaches the writer, so it takes no name.
    const bool drawn = square && dc && RenderGlyph(this, side, header, c, *dc, sources) &&
                       EncodeBitmapFile(file, *square, *dc, header);
    characters.emplace_back(c, drawn);
    if (drawn) file = pipeline.Put(std::move(file), BitmapFileSize(header));
  }
  settle(pipeline.Finish());
  while (settled < characters.size()) result.notApplied.push_back(characters[settled++].first);
  result.pictureError = writer.FirstError();
  AppendLine(kCatalogueFooter);

  if (preparing.joinable()) preparing.join();
  const CatalogueWriteResult written =
      WriteMergedCatalogue(read, firstOwnLine, backup ? &*backup : nullptr, newCatalogue ? &*newCatalogue : nullptr);
  result.catalogueWritten = static_cast<bool>(written);
  // After a failure the new pictures go again; one that stays is removed by the next run.
  if (written) {
    // A picture that a foreign item names is the user's, whatever its name looks like.
    oldPictures = WithoutForeignPictures(std::move(oldPictures));
    result.oldPictureError = RemoveEntries(folder, oldPictures, m_context.fileCalls);
  } else {
    std::vector<fs::path> files;
    for (const std::string& picture : created) files.emplace_back(picture + std::string(kGeneratedPictureExtension));  // ASCII
    RemoveEntries(folder, files, m_context.fileCalls);
  }
  return written;
}

}  // namespace rf
