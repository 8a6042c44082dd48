#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/gdi/font_file_names.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/win32/objects.h"

namespace rf::gdi {

namespace {

constexpr long kMaxPixels = 2048;  // larger fonts are refused, as on the Linux side

// Table tags as GetFontData takes them: the tag's bytes in file order, read little-endian.
constexpr DWORD TableTag(char a, char b, char c, char d) {
  return static_cast<DWORD>(static_cast<unsigned char>(a)) | (static_cast<DWORD>(static_cast<unsigned char>(b)) << 8) |
         (static_cast<DWORD>(static_cast<unsigned char>(c)) << 16) | (static_cast<DWORD>(static_cast<unsigned char>(d)) << 24);
}

// A screen-compatible context with the font selected, for the queries that need one.
class FontQuery {
 public:
  explicit FontQuery(HFONT font) : dc_(::CreateCompatibleDC(nullptr)) {
    if (dc_ != nullptr) previous_ = ::SelectObject(dc_, font);
  }
  explicit FontQuery(const Font& font) : FontQuery(font.handle) {}
  ~FontQuery() {
    if (dc_ == nullptr) return;
    if (previous_ != nullptr) ::SelectObject(dc_, previous_);
    ::DeleteDC(dc_);
  }
  FontQuery(const FontQuery&) = delete;
  FontQuery& operator=(const FontQuery&) = delete;

  // The bytes of one of the selected face's tables; empty when it has none.
  std::vector<std::uint8_t> Table(DWORD tag) const {
    if (dc_ == nullptr) return {};
    const DWORD size = ::GetFontData(dc_, tag, 0, nullptr, 0);
    if (size == GDI_ERROR || size == 0) return {};
    std::vector<std::uint8_t> table(size);
    if (::GetFontData(dc_, tag, 0, table.data(), size) != size) return {};
    return table;
  }
  bool Metrics(::TEXTMETRICW& metrics) const { return dc_ != nullptr && ::GetTextMetricsW(dc_, &metrics) != 0; }
  std::u16string TextFace() const {
    wchar_t face[LF_FACESIZE] = {};
    if (dc_ == nullptr || ::GetTextFaceW(dc_, LF_FACESIZE, face) == 0) return {};
    return FromWide(face);
  }

 private:
  HDC dc_;
  HGDIOBJ previous_ = nullptr;
};

// The selected face's own weight and slant (OS/2 usWeightClass, fsSelection italic or oblique).
struct FaceStyle {
  int weight = FW_NORMAL;
  bool italic = false;
};

FaceStyle StyleOf(const std::vector<std::uint8_t>& os2) {
  FaceStyle style;
  if (os2.size() < 64) return style;
  style.weight = (os2[4] << 8) | os2[5];
  const unsigned selection = (os2[62] << 8) | os2[63];
  style.italic = (selection & 0x0201) != 0;
  return style;
}

}  // namespace

::LOGFONTW ToSystem(const LOGFONTW& logFont) {
  ::LOGFONTW system{};
  system.lfHeight = logFont.lfHeight;
  system.lfWidth = logFont.lfWidth;
  system.lfEscapement = logFont.lfEscapement;
  system.lfOrientation = logFont.lfOrientation;
  system.lfWeight = logFont.lfWeight;
  system.lfItalic = logFont.lfItalic;
  system.lfUnderline = logFont.lfUnderline;
  system.lfStrikeOut = logFont.lfStrikeOut;
  system.lfCharSet = logFont.lfCharSet;
  system.lfOutPrecision = logFont.lfOutPrecision;
  system.lfClipPrecision = logFont.lfClipPrecision;
  system.lfQuality = logFont.lfQuality;
  system.lfPitchAndFamily = logFont.lfPitchAndFamily;
  std::copy(std::begin(logFont.lfFaceName), std::end(logFont.lfFaceName), system.lfFaceName);
  system.lfFaceName[LF_FACESIZE - 1] = L'\0';
  return system;
}

LOGFONTW FromSystem(const ::LOGFONTW& system) {
  LOGFONTW logFont;
  logFont.lfHeight = system.lfHeight;
  logFont.lfWidth = system.lfWidth;
  logFont.lfEscapement = system.lfEscapement;
  logFont.lfOrientation = system.lfOrientation;
  logFont.lfWeight = system.lfWeight;
  logFont.lfItalic = system.lfItalic;
  logFont.lfUnderline = system.lfUnderline;
  logFont.lfStrikeOut = system.lfStrikeOut;
  logFont.lfCharSet = system.lfCharSet;
  logFont.lfOutPrecision = system.lfOutPrecision;
  logFont.lfClipPrecision = system.lfClipPrecision;
  logFont.lfQuality = system.lfQuality;
  logFont.lfPitchAndFamily = system.lfPitchAndFamily;
  SetFaceName(logFont, FromWide(system.lfFaceName));
  return logFont;
}

HFONT StockFontHandle() {
  static const FontHandle font = [] {
    LOGFONTW logFont;
    logFont.lfHeight = -12;
    logFont.lfCharSet = DEFAULT_CHARSET;
    SetFaceName(logFont, kSystemFace);
    return CreateFontIndirectW(logFont);
  }();
  return font ? font->handle : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

namespace {

// The face that draws what the font's face lacks, in the font's size and style: at the font's
// em height, which a positive (cell) height gives only in the font's own face. Without it the
// system draws those units as it does.
void AddFallbackFace(Font& font, std::u16string_view face) {
  ::TEXTMETRICW own{};
  if (!FontQuery(font.handle).Metrics(own)) return;
  LOGFONTW logFont = font.logFont;
  SetFaceName(logFont, face);
  if (logFont.lfHeight > 0) logFont.lfHeight = -(own.tmHeight - own.tmInternalLeading);
  const ::LOGFONTW system = ToSystem(logFont);
  const HFONT fallback = ::CreateFontIndirectW(&system);
  if (fallback == nullptr) return;
  ::TEXTMETRICW other{};
  if (!FontQuery(fallback).Metrics(other)) {
    ::DeleteObject(fallback);
    return;
  }
  font.fallback = fallback;
  font.ascent = own.tmAscent;
  font.fallbackAscent = other.tmAscent;
}

}  // namespace

FontHandle CreateFontIndirectW(const LOGFONTW& logFont) { return CreateFontWithFallback(logFont, kSystemFace); }

FontHandle CreateFontWithFallback(const LOGFONTW& logFont, std::optional<std::u16string_view> fallbackFace) {
  if (std::labs(logFont.lfHeight) > kMaxPixels || std::labs(logFont.lfWidth) > kMaxPixels) return nullptr;
  const ::LOGFONTW system = ToSystem(logFont);
  const HFONT handle = ::CreateFontIndirectW(&system);
  if (handle == nullptr) return nullptr;
  FontHandle font(new Font);
  font->logFont = logFont;
  font->handle = handle;
  font->leavesLackingUndrawn = !fallbackFace;
  if (fallbackFace) AddFallbackFace(*font, *fallbackFace);
  return font;
}

void DeleteObject::operator()(Font* font) const {
  if (font == nullptr) return;
  // Out of every context first: the contexts draw with their stock face from then on.
  while (!font->selectedInto.empty()) SelectObject(*font->selectedInto.back(), static_cast<Font*>(nullptr));
  if (font->handle != nullptr) ::DeleteObject(font->handle);
  // Only ever selected for the time of a call.
  if (font->fallback != nullptr) ::DeleteObject(font->fallback);
  delete font;
}

std::u16string ActualFamilyOf(const Font& font) {
  const FontQuery query(font);
  const std::vector<std::uint8_t> names = query.Table(TableTag('n', 'a', 'm', 'e'));
  // The face's own English name, as a font engine reports it; the system's name for a face
  // without a name table.
  const FaceFamilyNames family = FamilyNamesOfNameTable(names);
  return family.english.empty() ? query.TextFace() : family.english;
}

FontSynthesis SynthesisOf(const Font& font) {
  const FontQuery query(font);
  const FaceStyle style = StyleOf(query.Table(TableTag('O', 'S', '/', '2')));
  // The system embolds where the face chosen is lighter than semibold and slants an upright face.
  constexpr int kBold = FW_SEMIBOLD;
  return {font.logFont.lfWeight >= kBold && style.weight < kBold, font.logFont.lfItalic != 0 && !style.italic};
}

namespace {

int CALLBACK AddFamily(const ::LOGFONTW* logFont, const ::TEXTMETRICW*, ::DWORD type, ::LPARAM list) {
  std::u16string name = FromWide(logFont->lfFaceName);
  // Raster fonts come in a few sizes only; "@" names the same family for vertical writing.
  if ((type & RASTER_FONTTYPE) == 0 && !name.empty() && name.front() != u'@') {
    reinterpret_cast<std::vector<std::u16string>*>(list)->push_back(std::move(name));
  }
  return 1;
}

// The names of the family the system lists as `listed`: the system gives one, in its own
// language; the face's name table gives the others, the English one first.
std::vector<std::u16string> FamilyNamesOf(const std::u16string& listed) {
  LOGFONTW logFont;
  logFont.lfHeight = -12;
  logFont.lfCharSet = DEFAULT_CHARSET;
  SetFaceName(logFont, listed);
  std::vector<std::u16string> names;
  // Only its name table is read: no face for what it lacks.
  if (const FontHandle font = CreateFontWithFallback(logFont, std::nullopt)) {
    const FaceFamilyNames family = FamilyNamesOfNameTable(FontQuery(*font).Table(TableTag('n', 'a', 'm', 'e')));
    // A name the system stands in for with another family (a replacement) is that family's.
    if (AnswersTo(family, listed)) {
      if (!family.english.empty()) names.push_back(family.english);
      for (const auto& name : family.families) {
        if (std::ranges::find(names, name) == names.end()) names.push_back(name);
      }
    }
  }
  if (std::ranges::find(names, listed) == names.end()) names.push_back(listed);
  return names;
}

}  // namespace

std::vector<std::vector<std::u16string>> InstalledFamilies() {
  struct DcDeleter {
    void operator()(HDC dc) const { ::DeleteDC(dc); }
  };
  std::vector<std::u16string> listed;
  {
    const std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter> dc(::CreateCompatibleDC(nullptr));
    if (!dc) return {};
    ::LOGFONTW every{};
    every.lfCharSet = DEFAULT_CHARSET;  // each family once per character set it has
    ::EnumFontFamiliesExW(dc.get(), &every, AddFamily, reinterpret_cast<LPARAM>(&listed), 0);
  }
  std::ranges::sort(listed);
  listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
  std::map<std::u16string, std::vector<std::u16string>> families;
  for (const std::u16string& name : listed) {
    std::vector<std::u16string> names = FamilyNamesOf(name);
    std::vector<std::u16string>& family = families[names.front()];
    for (std::u16string& each : names) {
      if (std::ranges::find(family, each) == family.end()) family.push_back(std::move(each));
    }
  }
  std::vector<std::vector<std::u16string>> list;
  list.reserve(families.size());
  for (auto& [first, names] : families) list.push_back(std::move(names));
  return list;
}

// The system keeps its fonts itself.
void ShareProcessFontConfiguration() {}

}  // namespace rf::gdi
