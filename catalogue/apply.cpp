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
#include "catalogue/fallback_report.h"
#include "catalogue/emoticon_set.h"
#include "catalogue/folder_operation.h"
#include "catalogue/file_work.h"
#include "catalogue/generated_files.h"
#include "catalogue/operation_messages.h"
#include "catalogue/picture_pipeline.h"
#include "catalogue/picture_names.h"
#include "font/fallback_face.h"
#include "imaging/bitmap_writer.h"
#include "imaging/glyph_rasteriser.h"
#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

namespace {

std::u16string Number(std::size_t value) { return Utf8ToUtf16(std::to_string(value)); }

std::u16string ResultMessage(const ApplyResult& result, std::size_t total) {
  if (result.notApplied.empty()) return Number(static_cast<std::size_t>(result.applied)) + u"개가 적용되었습니다.";
  return Number(total) + u"개중 " + Number(static_cast<std::size_t>(result.applied)) +
         u"개가 적용되었습니다.\n\n-적용되지 않은 문자-\n" + ShownCharacters(result.notApplied);
}

std::int32_t CurrentTime() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::time(nullptr))); }

// The characters of a run in the order they are drawn, and whether each reached the picture
// writer. As the writer hands back the pictures' names, the characters in turn become item lines
// or characters not applied, while the rest are still being drawn.
class SettledCharacters {
 public:
  SettledCharacters(CatalogueRewrite& rewrite, std::size_t count, std::vector<std::string>& created, ApplyResult& result)
      : rewrite_(rewrite), created_(created), result_(result) {
    characters_.reserve(count);
    created_.reserve(count);
  }

  void Add(char16_t c, bool drawn) { characters_.emplace_back(c, drawn); }

  // Each name is that of the next drawn character's picture, or none when it was not written.
  void Settle(const std::vector<std::optional<std::string>>& names) {
    for (const std::optional<std::string>& picture : names) {
      SkipUndrawn();
      const char16_t c = characters_[settled_++].first;
      if (!picture) {
        result_.notApplied.push_back(c);
        continue;
      }
      const std::u16string name(picture->begin(), picture->end());  // ASCII
      rewrite_.AddOwnLine(FormatItemLine(ItemName(c), u"false", name));
      created_.push_back(*picture);
      ++result_.applied;
    }
  }

  // The characters after the last picture, none of which was drawn.
  void Finish() {
    while (settled_ < characters_.size()) result_.notApplied.push_back(characters_[settled_++].first);
  }

 private:
  void SkipUndrawn() {
    while (!characters_[settled_].second) result_.notApplied.push_back(characters_[settled_++].first);
  }

  CatalogueRewrite& rewrite_;
  std::vector<std::string>& created_;
  ApplyResult& result_;
  std::vector<std::pair<char16_t, bool>> characters_;
  std::size_t settled_ = 0;
};

}  // namespace

// The longest item line of a generated picture: the longest escaped name and a whole file name.
std::size_t LongestItemLine() {
  static const std::size_t longest =
      FormatItemLine(std::u16string(kLongestItemName, u'x'), u"false", std::u16string(kGeneratedPrefix.size() + 8, u'0')).size();
  return longest;
}

// What a run of Apply carries from one step to the next.
struct EmoticonSet::ApplyRun {
  ApplyRun(FolderOperation& operation, const FileCalls& calls)
      : folder(operation.Names().dir()), rewrite(folder, operation.Names(), ForeignForm::kPrefixed, calls, &operation.Lock()) {}

  const Folder folder;
  CatalogueRewrite rewrite;
  TakenPictureNames taken;            // no new picture takes a name in use
  std::vector<fs::path> oldPictures;  // the generated pictures of earlier runs
  std::vector<std::string> created;   // the new pictures' names, to go again if the catalogue is not written
  std::vector<fs::path> leftBehind;   // pictures made under names given up, which no catalogue names
  std::jthread preparing;             // makes the backup's copy and the new catalogue's file while the pictures are drawn
};

ApplyResult EmoticonSet::Apply(const ApplyInputs& inputs) {
  ApplyResult result;
  RewriteResult written;
  {
    FolderOperation operation(m_context);
    if (!operation) return result;
    written = ApplyInFolder(operation, inputs, result);
  }
  // The folder's lock is given back before any message waits for the user.
  ReportApply(written, result, FallbackFaceName(inputs.sources.font.FallbackFace()), inputs.progress);
  return result;
}

void EmoticonSet::ReportApply(const RewriteResult& written, const ApplyResult& result, std::u16string_view fallbackFace,
                              ApplyProgress& progress) {
  progress.SetPosition(100);
  if (result.stopped) {
    m_context.messages.Show(u"적용을 중단했습니다.\n기존 목록과 이모티콘은 바뀌지 않았습니다.", MB_ICONWARNING | MB_OK);
  } else if (written) {
    const std::u16string fallback = FallbackMessage({result.fromFallback, result.lacking}, fallbackFace);
    m_context.messages.Show(ResultMessage(result, m_colours.size()) + fallback, MB_ICONINFORMATION | MB_OK);
    if (result.pictureError) m_context.messages.Show(PicturesNotWrittenMessage(result.pictureError), MB_ICONWARNING | MB_OK);
    if (result.oldPictureError)
      m_context.messages.Show(OldPicturesNotDeletedMessage(result.oldPictureError), MB_ICONWARNING | MB_OK);
    if (written.backupFailure) m_context.messages.Show(BackupNotMadeMessage(*written.backupFailure), MB_ICONWARNING | MB_OK);
  } else {
    m_context.messages.Show(CatalogueNotWrittenMessage(written.error, written.refusal), MB_ICONERROR | MB_OK);
  }
  progress.SetStateText(u"준비");
  progress.SetPosition(0);
}

RewriteResult EmoticonSet::ApplyInFolder(FolderOperation& operation, const ApplyInputs& inputs, ApplyResult& result) {
  ApplyRun run(operation, m_context.fileCalls);
  PrepareApply(operation, run);
  DrawPictures(inputs, run, result);
  // A stop asked for until now leaves the account as it was; once the commit has begun, it ends.
  if (inputs.stopRequested && inputs.stopRequested()) result.stopped = true;
  return CommitApply(run, result);
}

void EmoticonSet::PrepareApply(const FolderOperation& operation, ApplyRun& run) {
  // The old pictures stay until the new catalogue is in place, and no new picture takes a name
  // that is in use: a failed run leaves the account exactly as it was.
  run.taken.Reserve(operation.Entries().size() + m_colours.size());
  for (const ListedEntry& entry : operation.Entries()) run.taken.Add(entry.name);
  run.oldPictures = operation.GeneratedEntries();

  run.rewrite.Read();
  run.rewrite.ReserveOwnLines(m_colours.size(), LongestItemLine());

  // While the pictures are drawn, the backup of the present catalogue is copied and synced, to be
  // put in place just before the new catalogue (as long as the catalogue has not changed by then),
  // and the new catalogue's file is made ready, to be written once the last picture has its name.
  const auto prepare = [&run] { run.rewrite.PrepareFiles(); };
  try {
    run.preparing = std::jthread(prepare);
  } catch (const std::system_error&) {
    prepare();  // no thread to be had (a memory or process limit): made here instead
  }
}

void EmoticonSet::DrawPictures(const ApplyInputs& inputs, ApplyRun& run, ApplyResult& result) {
  inputs.progress.SetPosition(0);
  inputs.progress.SetStateText(u"진행중");
  std::u16string pictured;
  for (const auto& entry : m_colours) {
    if (entry.first != m_prefix) pictured.push_back(entry.first);
  }
  std::size_t stepsShown = 0;
  // One square and one description serve every character: the square that holds each whole.
  // Nearly always that is the font's own square, so the characters are drawn in it straight away
  // and each is checked as it is drawn; only when one would need more room are they all measured
  // first, and drawn again.
  const TakenPictureNames taken = run.taken;
  if (!DrawInSquare(inputs, run, result, GlyphSquare(FontSquareSide(inputs.sources.font)), true, stepsShown)) {
    std::vector<fs::path> drawn;
    for (const std::string& picture : run.created)
      drawn.emplace_back(picture + std::string(kGeneratedPictureExtension));  // ASCII
    RemoveEntries(run.folder, drawn, m_context.fileCalls);
    run.leftBehind.insert(run.leftBehind.end(), drawn.begin(), drawn.end());
    run.created.clear();
    run.rewrite.ClearOwnLines();
    result = ApplyResult{};
    run.taken = taken;
    for (const fs::path& name : run.leftBehind) run.taken.Add(name);  // still there
    DrawInSquare(inputs, run, result, GlyphSquareFor(inputs.sources, pictured), false, stepsShown);
  }
  if (!result.stopped) {
    const FallbackReport report = ReportFallback(pictured, FacesOf(inputs.sources, pictured), result.notApplied,
                                                 !FallbackFaceFor(inputs.sources.font.FallbackFace()));
    result.fromFallback = report.drawn;
    result.lacking = report.lacking;
  }
}

bool EmoticonSet::DrawInSquare(const ApplyInputs& inputs, ApplyRun& run, ApplyResult& result, const GlyphSquare& side,
                               bool checked, std::size_t& stepsShown) {
  gdi::BITMAPINFOHEADER header = GlyphSquareHeader(side);
  const gdi::BitmapHandle square = gdi::CreateDIBSection(header);
  const gdi::DcHandle dc = gdi::CreateCompatibleDC();
  if (square && dc) gdi::SelectObject(*dc, square.get());

  const std::size_t step = m_colours.size() / 9 + 1;
  PictureNamer namer(std::move(run.taken), inputs.sources.font.FaceName(), inputs.clock ? inputs.clock : CurrentTime);
  PicturePipeline pipeline(run.folder, namer, m_context.fileCalls, inputs.writers.value_or(FileThreadsForThisMachine()));
  SettledCharacters characters(run.rewrite, m_colours.size(), run.created, result);
  constexpr std::size_t kSettleEvery = 64;
  std::vector<std::uint8_t> file;
  std::size_t visited = 0;
  bool held = true;
  for (const auto& [c, colour] : m_colours) {
    if (inputs.stopRequested && inputs.stopRequested()) {
      result.stopped = true;
      break;
    }
    if (++visited % step == 0 && visited / step > stepsShown) {
      inputs.progress.Step();
      ++stepsShown;
    }
    if (visited % kSettleEvery == 0) characters.Settle(pipeline.TakeNames());
    if (c == m_prefix) continue;  // never a picture of its own
    // A character that cannot be drawn, or whose picture would have no pixels, is not applied;
    // it never reaches the writer, so it takes no name.
    const bool drawn = square && dc && RenderGlyph(this, side, header, c, *dc, inputs.sources) &&
                       EncodeBitmapFile(file, *square, *dc, header);
    if (checked && dc && !SquareHolds(side, inputs.sources, c, *dc)) {
      held = false;
      break;
    }
    characters.Add(c, drawn);
    if (drawn) file = pipeline.Put(std::move(file), BitmapFileSize(header));
  }
  characters.Settle(pipeline.Finish());
  characters.Finish();
  result.pictureError = pipeline.FirstError();
  run.leftBehind.insert(run.leftBehind.end(), pipeline.LeftBehind().begin(), pipeline.LeftBehind().end());
  return held;
}

RewriteResult EmoticonSet::CommitApply(ApplyRun& run, ApplyResult& result) {
  if (run.preparing.joinable()) run.preparing.join();
  // What the pipeline could not remove again is tried once more, whatever the outcome: no
  // catalogue names it.
  RemoveEntries(run.folder, run.leftBehind, m_context.fileCalls);
  RewriteResult written;
  if (result.stopped) {
    written.error = std::make_error_code(std::errc::interrupted);
  } else {
    // The new pictures are on the disk before the catalogue that names them.
    written = run.rewrite.Commit({&run.folder});
  }
  result.catalogueWritten = static_cast<bool>(written);
  result.catalogue = run.rewrite.Path();
  // After a failure the new pictures go again; one that stays is removed by the next run.
  if (written) {
    // A picture that a foreign item names is the user's, whatever its name looks like.
    run.rewrite.KeepForeignPictures(run.oldPictures);
    // Until the new catalogue is known to be on the disk, a power cut may bring back the old one,
    // which names the old pictures: they stay for the next run.
    result.oldPictureError = written.unsettled ? written.unsettled
                                               : RemoveEntries(run.folder, run.oldPictures, m_context.fileCalls);
  } else {
    std::vector<fs::path> files;
    for (const std::string& picture : run.created) {
      files.emplace_back(picture + std::string(kGeneratedPictureExtension));  // ASCII
    }
    RemoveEntries(run.folder, files, m_context.fileCalls);
  }
  return written;
}

}  // namespace rf
