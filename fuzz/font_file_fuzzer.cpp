// Font files that the user loads with "글꼴파일 불러오기" or names with --font-file: added to the
// drawing layer's private font table, their faces named, and a few characters drawn and measured
// with each of the first faces, as the preview and Apply draw them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_input.h"
#include "start_drawing_layer.h"
#include "platform/gdi/gdi.h"

namespace rf::fuzz {
namespace {

void DrawWith(const std::u16string& face, std::uint8_t style) {
  gdi::LOGFONTW logFont;
  logFont.lfHeight = -(5 + style % 23);  // the sizes the program offers, 5 to 27 pixels
  logFont.lfWeight = (style & 0x20) ? 700 : 400;
  logFont.lfItalic = (style & 0x40) ? 1 : 0;
  logFont.lfQuality = static_cast<gdi::BYTE>(style >> 5);
  gdi::SetFaceName(logFont, face);
  const gdi::FontHandle font = gdi::CreateFontIndirectW(logFont);
  if (!font) return;

  gdi::BITMAPINFOHEADER header;
  header.biWidth = 64;
  header.biHeight = 64;
  header.biSizeImage = 64 * 64 * 3;
  const gdi::BitmapHandle bitmap = gdi::CreateDIBSection(header);
  const gdi::DcHandle dc = gdi::CreateCompatibleDC();
  if (!bitmap || !dc) Broken("no memory context to draw in");
  gdi::SelectObject(*dc, bitmap.get());
  gdi::SelectObject(*dc, font.get());
  static constexpr char16_t kText[] = u"가A&\u2261\uFFE3";
  constexpr int kCount = static_cast<int>(std::size(kText) - 1);
  gdi::SIZE extent{};
  gdi::GetTextExtentPoint32W(*dc, kText, kCount, &extent);
  if (extent.cx < 0 || extent.cy < 0) Broken("a text measures negative");
  for (int i = 0; i < kCount; ++i) gdi::TextOutW(*dc, 16, 16, kText + i, 1);
}

}  // namespace
}  // namespace rf::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rf::fuzz::StartDrawingLayer();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rf;
  // The module reads an embedded font's family name from the decoded data itself.
  const std::vector<std::uint8_t> bytes(data, data + size);
  if (gdi::FamilyNameOfFontData(bytes).size() > 1024) fuzz::Broken("a family name is longer than a name table holds");

  const auto file = fuzz::WriteInput(data, size, "font.ttf");
  if (gdi::AddFontResourceW(file) == 0) return 0;
  const auto faces = gdi::GetFontResourceFaceNames(file);
  const std::uint8_t style = size > 0 ? data[size - 1] : 0;
  for (std::size_t i = 0; i < faces.size() && i < 2; ++i) {
    if (faces[i].empty() || faces[i].size() > 31) fuzz::Broken("a face name is empty or longer than 31 units");
    // A face is chosen by a name that ends at its first zero unit.
    if (faces[i].find(u'\0') != std::u16string::npos) fuzz::Broken("a face name holds a zero unit");
    fuzz::DrawWith(faces[i], style);
  }
  if (!gdi::RemoveFontResourceW(file)) fuzz::Broken("an added font file could not be removed");
  return 0;
}
