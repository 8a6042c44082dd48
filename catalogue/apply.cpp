#include "catalogue/apply.h"

#include <cstdio>
#include <ctime>
#include <set>
#include <system_error>

#include "catalogue/catalogue_file.h"
#include "catalogue/crc32_mpeg2.h"
#include "catalogue/emoticon_set.h"
#include "catalogue/generated_files.h"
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
  char name[16];
  std::snprintf(name, sizeof name, "_QV!%08X", static_cast<unsigned>(Crc32Mpeg2(text)));
  return Utf8ToUtf16(name);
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

}  // namespace

ApplyResult EmoticonSet::Apply(const ApplyInputs& inputs) {
  ApplyResult result;
  const fs::path& folder = m_context.emoticonFolder;
  // An account that never stored an emoticon may have no folder for them yet.
  std::error_code ec;
  fs::create_directory(folder, ec);

  BeginCatalogue();
  ReadForeignItems();

  // One square, one description and one pixel buffer serve every character.
  const int side = 2 * std::abs(inputs.font.m_logFont.lfHeight);
  gdi::BITMAPINFOHEADER header = GlyphSquareHeader(side);
  const gdi::BitmapHandle square = gdi::CreateDIBSection(header);
  const gdi::DcHandle dc = gdi::CreateCompatibleDC();
  if (square && dc) gdi::SelectObject(*dc, square.get());
  std::vector<std::uint8_t> pixels(header.biSizeImage);

  const std::size_t step = m_colours.size() / 9 + 1;
  inputs.progress.SetPosition(0);
  inputs.progress.SetStateText(u"진행중");

  const std::string nameSeed = Utf16ToAnsi(inputs.font.FaceName());
  const auto clock = inputs.clock ? inputs.clock : CurrentTime;
  const GlyphSources sources{inputs.font, inputs.colours, inputs.slash};
  std::set<fs::path> written;
  std::size_t visited = 0;
  for (const auto& [c, colour] : m_colours) {
    if (++visited % step == 0) inputs.progress.Step();
    if (c == m_prefix) continue;  // never a picture of its own
    const std::u16string name = GeneratedFileName(nameSeed, result.applied, clock());
    bool done = false;
    if (square && dc) {
      gdi::FillRect(*dc, gdi::RECT{0, 0, side, side});
      fs::path path = folder / Utf16ToPath(name);
      done = RenderGlyph(this, side, header, c, *dc, sources) && WriteBitmapFile(pixels, path, *square, *dc, header);
      if (done) written.insert(path.filename());
    }
    if (done) {
      AppendLine(FormatItemLine(ItemName(c), u"false", name));
      ++result.applied;
    } else {
      result.notApplied.push_back(c);
    }
  }
  AppendLine(kCatalogueFooter);

  // The old pictures go only once the new catalogue is in place; if it cannot be written, the
  // new pictures go instead and the account stays as it was.
  result.catalogueWritten = WriteCatalogue(folder, m_lines, m_context.fileCalls);
  if (result.catalogueWritten) {
    DeleteGeneratedFiles(folder, written);
  } else {
    for (const auto& file : written) fs::remove(folder / file, ec);
  }
  inputs.progress.SetPosition(100);
  if (result.catalogueWritten) {
    m_context.messages.Show(ResultMessage(result, m_colours.size()), MB_ICONINFORMATION | MB_OK);
  } else {
    m_context.messages.Show(kCatalogueWriteFailed, MB_ICONERROR | MB_OK);
  }
  inputs.progress.SetStateText(u"준비");
  inputs.progress.SetPosition(0);
  return result;
}

}  // namespace rf
