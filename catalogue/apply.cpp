#include "catalogue/apply.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <unordered_set>
#include <system_error>

#include "catalogue/catalogue_file.h"
#include "catalogue/crc32_mpeg2.h"
#include "catalogue/emoticon_set.h"
#include "catalogue/folder_operation.h"
#include "catalogue/generated_files.h"
#include "catalogue/operation_messages.h"
#include "imaging/bitmap_writer.h"
#include "imaging/glyph_rasteriser.h"
#include "platform/codepage.h"
#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

std::u16string GeneratedFileName(std::string_view nameSeed, int appliedCount, std::int32_t time) {
  std::string text(nameSeed);
  text += std::to_string(appliedCount);
  text += std::to_string(time);
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(Crc32Mpeg2(text)));
  return std::u16string(kGeneratedPrefix) + Utf8ToUtf16(hex);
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
         u"개가 적용되었습니다.\n\n-적용되지 않은 문자-\n" + result.notApplied;
}

std::int32_t CurrentTime() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::time(nullptr))); }

constexpr std::u16string_view kPictureExtension = u".bmp";

// The names in the folder, compared as the messenger's system compares them: without regard
// to case; and the generated pictures among them, read in the same pass.
class TakenNames {
 public:
  explicit TakenNames(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const fs::path name = it->path().filename();
      names_.insert(FoldCase(PathToUtf16(name)));
      std::error_code typeError;
      if (IsGeneratedEntry(name, it->symlink_status(typeError).type())) generated_.push_back(it->path());
    }
  }
  bool Contains(std::u16string_view name) const { return names_.contains(FoldCase(name)); }
  void Add(std::u16string_view name) { names_.insert(FoldCase(name)); }
  const std::vector<fs::path>& Generated() const { return generated_; }

 private:
  std::unordered_set<std::u16string> names_;
  std::vector<fs::path> generated_;
};

// Writes a picture under the generated name of this count and time; a name in use (an old
// picture, a file or link of someone else's) is passed over for the name of the next second.
// The name written, or nothing with the cause in `error` when it is still empty.
template <typename Write>
std::optional<std::u16string> WritePicture(const fs::path& folder, TakenNames& taken, std::string_view nameSeed, int applied,
                                           std::int32_t time, Write write, std::error_code& error) {
  constexpr int kAttempts = 64;
  for (int attempt = 0; attempt < kAttempts; ++attempt, ++time) {
    std::u16string name = GeneratedFileName(nameSeed, applied, time);
    const std::u16string file = name + std::u16string(kPictureExtension);
    if (taken.Contains(file)) continue;
    fs::path path = folder / Utf16ToPath(name);
    const FileResult written = write(path);
    taken.Add(file);
    if (written) return name;
    if (written.error == std::errc::file_exists) continue;
    if (!error) error = written.error;
    return std::nullopt;
  }
  if (!error) error = std::make_error_code(std::errc::file_exists);
  return std::nullopt;
}

}  // namespace

ApplyResult EmoticonSet::Apply(const ApplyInputs& inputs) {
  ApplyResult result;
  const fs::path& folder = m_context.emoticonFolder;
  const FolderOperation operation(m_context);
  if (!operation) return result;
  // The old pictures stay until the new catalogue is in place, and no new picture takes a name
  // that is in use: a failed run leaves the account exactly as it was.
  TakenNames taken(folder);
  const std::vector<fs::path> oldPictures = taken.Generated();

  BeginCatalogue();
  ReadForeignItems();

  // One square, one description and one file buffer serve every character.
  const int side = 2 * std::abs(inputs.sources.font.LogFont().lfHeight);
  gdi::BITMAPINFOHEADER header = GlyphSquareHeader(side);
  const gdi::BitmapHandle square = gdi::CreateDIBSection(header);
  const gdi::DcHandle dc = gdi::CreateCompatibleDC();
  if (square && dc) gdi::SelectObject(*dc, square.get());
  std::vector<std::uint8_t> fileBuffer(header.biSizeImage);

  const std::size_t step = m_colours.size() / 9 + 1;
  inputs.progress.SetPosition(0);
  inputs.progress.SetStateText(u"진행중");

  const std::string nameSeed = Utf16ToAnsi(inputs.sources.font.FaceName());
  const auto clock = inputs.clock ? inputs.clock : CurrentTime;
  const GlyphSources& sources = inputs.sources;
  std::vector<fs::path> created;
  std::size_t visited = 0;
  for (const auto& [c, colour] : m_colours) {
    if (++visited % step == 0) inputs.progress.Step();
    if (c == m_prefix) continue;  // never a picture of its own
    std::optional<std::u16string> name;
    if (square && dc) {
      gdi::FillRect(*dc, gdi::RECT{0, 0, side, side});
      if (RenderGlyph(this, side, header, c, *dc, sources)) {
        name = WritePicture(folder, taken, nameSeed, result.applied, clock(),
                            [&](fs::path& path) { return WriteBitmapFile(fileBuffer, path, *square, *dc, header, m_context.fileCalls); },
                            result.pictureError);
      }
    }
    if (name) {
      created.push_back(folder / Utf16ToPath(*name + std::u16string(kPictureExtension)));
      AppendLine(FormatItemLine(ItemName(c), u"false", *name));
      ++result.applied;
    } else {
      result.notApplied.push_back(c);
    }
  }
  AppendLine(kCatalogueFooter);

  const FileResult written = WriteCatalogue(folder, m_lines, m_context.fileCalls);
  result.catalogueWritten = static_cast<bool>(written);
  // After a failure the new pictures go again; one that stays is removed by the next run.
  const std::error_code removal = RemoveEntries(written ? oldPictures : created, m_context.fileCalls);
  if (written) result.oldPictureError = removal;
  inputs.progress.SetPosition(100);
  if (written) {
    m_context.messages.Show(ResultMessage(result, m_colours.size()), MB_ICONINFORMATION | MB_OK);
    if (result.pictureError) m_context.messages.Show(PicturesNotWrittenMessage(result.pictureError), MB_ICONWARNING | MB_OK);
    if (removal) m_context.messages.Show(OldPicturesNotDeletedMessage(removal), MB_ICONWARNING | MB_OK);
  } else {
    m_context.messages.Show(CatalogueWriteFailedMessage(written.error), MB_ICONERROR | MB_OK);
  }
  inputs.progress.SetStateText(u"준비");
  inputs.progress.SetPosition(0);
  return result;
}

}  // namespace rf
