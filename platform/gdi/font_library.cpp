/*
 * Finds the FreeType face that best fits a family name, a weight and a slant. Find asks the fonts
 * registered from memory first, then the added files, and only then lets fontconfig choose an
 * installed face that covers Korean. Open faces are shared: OpenFace keeps one per file and index,
 * while Find keeps fontconfig's answers per name and style. Names added or removed at run time are
 * looked up afresh on each call, so they need no cache to be cleared.
 */
#include "platform/gdi/font_library.h"

#include <fontconfig/fontconfig.h>
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <system_error>

#include "platform/text.h"

namespace rf::gdi {

namespace fs = std::filesystem;

namespace {

// The longest name that a LOGFONTW can hold: 32 units less the closing zero.
constexpr std::size_t kMaxFaceName = 31;
// A Windows language id, so it means Korean only in name records of the Microsoft platform.
constexpr FT_UShort kKoreanLanguage = 0x0412;

// The Windows Korean faces and the free faces that stand in for them, best first.
constexpr const char* kAliases = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <alias binding="same"><family>굴림</family><prefer><family>NanumGothic</family><family>UnDotum</family></prefer></alias>
  <alias binding="same"><family>Gulim</family><prefer><family>NanumGothic</family><family>UnDotum</family></prefer></alias>
  <alias binding="same"><family>굴림체</family><prefer><family>NanumGothicCoding</family><family>UnDotum</family></prefer></alias>
  <alias binding="same"><family>GulimChe</family><prefer><family>NanumGothicCoding</family><family>UnDotum</family></prefer></alias>
  <alias binding="same"><family>돋움</family><prefer><family>UnDotum</family><family>NanumGothic</family></prefer></alias>
  <alias binding="same"><family>Dotum</family><prefer><family>UnDotum</family><family>NanumGothic</family></prefer></alias>
  <alias binding="same"><family>돋움체</family><prefer><family>NanumGothicCoding</family><family>UnDotum</family></prefer></alias>
  <alias binding="same"><family>DotumChe</family><prefer><family>NanumGothicCoding</family><family>UnDotum</family></prefer></alias>
  <alias binding="same"><family>바탕</family><prefer><family>UnBatang</family><family>NanumMyeongjo</family></prefer></alias>
  <alias binding="same"><family>Batang</family><prefer><family>UnBatang</family><family>NanumMyeongjo</family></prefer></alias>
  <alias binding="same"><family>바탕체</family><prefer><family>UnBatang</family><family>NanumMyeongjo</family></prefer></alias>
  <alias binding="same"><family>BatangChe</family><prefer><family>UnBatang</family><family>NanumMyeongjo</family></prefer></alias>
  <alias binding="same"><family>궁서</family><prefer><family>UnGungseo</family><family>UnBatang</family></prefer></alias>
  <alias binding="same"><family>Gungsuh</family><prefer><family>UnGungseo</family><family>UnBatang</family></prefer></alias>
  <alias binding="same"><family>궁서체</family><prefer><family>UnGungseo</family><family>UnBatang</family></prefer></alias>
  <alias binding="same"><family>GungsuhChe</family><prefer><family>UnGungseo</family><family>UnBatang</family></prefer></alias>
  <alias binding="same"><family>맑은 고딕</family><prefer><family>NanumBarunGothic</family><family>NanumGothic</family></prefer></alias>
  <alias binding="same"><family>Malgun Gothic</family><prefer><family>NanumBarunGothic</family><family>NanumGothic</family></prefer></alias>
</fontconfig>
)";

// Joins each pair of bytes, high byte first: AD 74 becomes U+AD74. An odd byte at the end is
// dropped.
std::u16string DecodeUtf16Be(const FT_Byte* bytes, FT_UInt length) {
  std::u16string text;
  for (FT_UInt i = 0; i + 1 < length; i += 2) text.push_back(static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1]));
  return text;
}

// The weight in the OS/2 table decides, and 600 (semi-bold) already counts as bold, so such a face
// is not emboldened again. FreeType reports a missing table as null or as version 0xFFFF; only
// then does the style flag count.
bool IsBoldFace(FT_Face face) {
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 != nullptr && os2->version != 0xFFFF) {
    return os2->usWeightClass >= 600;
  }
  return (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}

std::u16string Truncated(std::u16string name) {
  if (name.size() > kMaxFaceName) name.resize(kMaxFaceName);
  return name;
}

}  // namespace

// Takes over `face`, which must not be null, and closes it in the destructor. The library and, for
// a memory font, the bytes are held too, because FreeType uses both for as long as the face is
// open.
Face::Face(std::shared_ptr<FreeTypeLibrary> library, FT_Face face, std::shared_ptr<const std::vector<std::uint8_t>> memory)
    : library_(std::move(library)), face_(face), memory_(std::move(memory)) {
  bold_ = IsBoldFace(face);
  italic_ = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  // A face without outlines may report 0 units; 1000 keeps later divisions by the em valid.
  unitsPerEm_ = face->units_per_EM > 0 ? face->units_per_EM : 1000;

  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // Two zero heights would give a cell without rows, so they count as no table at all.
  if (os2 != nullptr && os2->version != 0xFFFF && (os2->usWinAscent + os2->usWinDescent) > 0) {
    winAscent_ = os2->usWinAscent;
    winDescent_ = os2->usWinDescent;
    averageWidth_ = os2->xAvgCharWidth;
  } else {
    // FreeType's descender is negative below the baseline, while winDescent_ counts downwards:
    // -200 becomes 200.
    winAscent_ = face->ascender;
    winDescent_ = -face->descender;
  }
  // The table's average is signed and may be 0; half an em then takes its place, 500 for an em of
  // 1000.
  if (averageWidth_ <= 0) averageWidth_ = unitsPerEm_ / 2;

  const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(face, i, &name) != 0) continue;
    if (name.name_id != TT_NAME_ID_FONT_FAMILY || name.platform_id != TT_PLATFORM_MICROSOFT) continue;
    // These two encodings store UTF-16BE, which is what DecodeUtf16Be reads. Names in the older
    // code pages would come out as garbage.
    if (name.encoding_id != TT_MS_ID_UNICODE_CS && name.encoding_id != TT_MS_ID_SYMBOL_CS) continue;
    const std::u16string family = DecodeUtf16Be(name.string, name.string_len);
    if (family.empty()) continue;
    if (name.language_id == kKoreanLanguage) koreanName_ = family;
    // A family is often repeated for several languages. Each spelling is kept once, in table
    // order, so that front() is the first name of the table.
    if (std::find(familyNames_.begin(), familyNames_.end(), family) == familyNames_.end()) familyNames_.push_back(family);
  }
  // Faces with no usable Windows record still get the name that FreeType found.
  if (familyNames_.empty() && face->family_name != nullptr) familyNames_.push_back(Utf8ToUtf16(face->family_name));
}

// This body runs before the members are destroyed, so the library and the font bytes still exist
// when the face is closed.
Face::~Face() { FT_Done_Face(face_); }

// The name is cut here and not when it is stored, because Answers also compares the full names.
std::u16string Face::PreferredFamilyName() const {
  if (!koreanName_.empty()) return Truncated(koreanName_);
  return familyNames_.empty() ? std::u16string() : Truncated(familyNames_.front());
}

void FontLibrary::FcConfigDeleter::operator()(void* config) const {
  FcConfigDestroy(static_cast<FcConfig*>(config));
}

// Built at the first call and once only, even when threads race for it. The methods themselves
// take no lock.
FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() : library_(std::make_shared<FreeTypeLibrary>()) {
  // A configuration of our own: the system's, plus the aliases. The system's is not touched.
  FcConfig* config = FcInitLoadConfigAndFonts();
  // Without a configuration config_ stays empty, and FindInstalled then passes null, which
  // fontconfig takes as its current configuration; the aliases are missing in that case.
  if (config != nullptr) {
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kAliases), FcTrue);
    config_.reset(config);
  }
}

FontLibrary::~FontLibrary() = default;

// Returns the same Face for the same path and index. A failure is not remembered, so a later call
// tries the file again.
std::shared_ptr<Face> FontLibrary::OpenFace(const std::string& file, int index) {
  const auto key = std::make_pair(file, index);
  if (const auto it = faceCache_.find(key); it != faceCache_.end()) return it->second;
  FT_Face face = nullptr;
  if (library_->get() == nullptr || FT_New_Face(library_->get(), file.c_str(), index, &face) != 0) return nullptr;
  auto shared = std::make_shared<Face>(library_, face, nullptr);
  faceCache_[key] = shared;
  return shared;
}

std::vector<std::shared_ptr<Face>> FontLibrary::OpenFaces(const fs::path& file) {
  std::vector<std::shared_ptr<Face>> faces;
  FT_Face probe = nullptr;
  // Index -1 opens no particular face; it only tells whether FreeType knows the format and how
  // many faces there are.
  if (library_->get() == nullptr || FT_New_Face(library_->get(), file.c_str(), -1, &probe) != 0) return faces;
  const FT_Long count = std::min<FT_Long>(probe->num_faces, 64);
  FT_Done_Face(probe);
  for (int i = 0; i < count; ++i) {
    // A face that fails to open is left out, so positions in the result can differ from indexes in
    // the file: if index 1 of three fails, the result holds 0 and 2.
    if (auto face = OpenFace(file.string(), i)) faces.push_back(std::move(face));
  }
  return faces;
}

namespace {

// Of faces that share a family, the one whose own style is closest to the one asked for.
FaceMatch PickStyle(const std::vector<std::shared_ptr<Face>>& faces, bool bold, bool italic) {
  std::shared_ptr<Face> best;
  int bestScore = -1;
  for (const auto& face : faces) {
    // Weight outranks slant. When bold italic is asked for, a bold upright face scores 2 and a
    // regular italic one 1, so the bold one wins and gets a synthetic slant. On equal scores the
    // earlier face stays, and the start at -1 lets even a score of 0 be chosen.
    const int score = (face->IsBold() == bold ? 2 : 0) + (face->IsItalic() == italic ? 1 : 0);
    if (score > bestScore) {
      best = face;
      bestScore = score;
    }
  }
  FaceMatch match;
  match.face = best;
  if (best) {
    // Styles are only ever added: a bold face picked for a regular request is used as it is.
    match.syntheticBold = bold && !best->IsBold();
    match.syntheticItalic = italic && !best->IsItalic();
  }
  return match;
}

// A caller with a LOGFONTW can pass only the first 31 units of a longer family name, so the cut
// form is compared as well as the full one.
bool Answers(const Face& face, std::u16string_view name) {
  for (const auto& family : face.FamilyNames()) {
    if (EqualsIgnoringCase(Truncated(family), name) || EqualsIgnoringCase(family, name)) return true;
  }
  return false;
}

}  // namespace

std::optional<FaceMatch> FontLibrary::FindPrivate(std::u16string_view faceName, bool bold, bool italic) const {
  std::vector<std::shared_ptr<Face>> candidates;
  for (const auto& [reference, faces] : memoryFonts_) {
    for (const auto& face : faces) {
      if (Answers(*face, faceName)) candidates.push_back(face);
    }
  }
  // Files are searched only when no memory font has the name. A memory font thus hides an added
  // file of the same name, even one whose style fits better.
  if (candidates.empty()) {
    for (const auto& [file, added] : addedFiles_) {
      for (const auto& face : added.faces) {
        if (Answers(*face, faceName)) candidates.push_back(face);
      }
    }
  }
  if (candidates.empty()) return std::nullopt;
  return PickStyle(candidates, bold, italic);
}

FaceMatch FontLibrary::FindInstalled(std::u16string_view faceName, bool bold, bool italic) {
  FaceMatch match;
  auto* config = static_cast<FcConfig*>(config_.get());
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return match;
  const std::string family = Utf16ToUtf8(faceName);
  // With an empty name no family is asked for, and language, style and fontconfig's defaults
  // decide.
  if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // Whatever the name, the face found must draw Korean.
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ko"));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // The order matters: the configuration's rules, the aliases among them, are applied first, then
  // the defaults fill what is still unset, and FcFontMatch expects both to be done.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (found == nullptr) return match;

  FcChar8* file = nullptr;
  int index = 0;
  // The string belongs to `found`, so the face is opened before that pattern is destroyed.
  if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
    match.face = OpenFace(reinterpret_cast<const char*>(file), index);
  }
  FcPatternDestroy(found);
  if (match.face) {
    // fontconfig returns the nearest face, not an exact one, so the style is checked against the
    // face itself.
    match.syntheticBold = bold && !match.face->IsBold();
    match.syntheticItalic = italic && !match.face->IsItalic();
  }
  return match;
}

// Private fonts are asked before the cache and never stored in it. The key is the folded name plus
// two style marks, so Gulim in bold upright ends in "B-". A search that finds no face is not
// stored and runs again next time.
FaceMatch FontLibrary::Find(std::u16string_view faceName, bool bold, bool italic) {
  if (auto match = FindPrivate(faceName, bold, italic)) return *match;
  std::u16string key = FoldCase(faceName);
  key.push_back(bold ? u'B' : u'-');
  key.push_back(italic ? u'I' : u'-');
  if (const auto it = matchCache_.find(key); it != matchCache_.end()) return it->second;
  FaceMatch match = FindInstalled(faceName, bold, italic);
  if (match.face) matchCache_[key] = match;
  return match;
}

// Goes through Find, so a private font of this name comes first; null when no face can be opened.
std::shared_ptr<Face> FontLibrary::Fallback() { return Find(u"굴림", false, false).face; }

// Counts how often a file was added and opens its faces only the first time. The canonical path
// makes different spellings of one path share an entry. The result is the number of faces, not the
// count: a file with two faces gives 2 at each call.
int FontLibrary::AddFontResource(const fs::path& file) {
  std::error_code ec;
  const fs::path canonical = fs::weakly_canonical(file, ec);
  if (ec || !fs::is_regular_file(canonical, ec)) return 0;
  auto& added = addedFiles_[canonical.string()];
  if (added.count == 0) {
    added.faces = OpenFaces(canonical);
    if (added.faces.empty()) {
      // The lookup above has already created the entry; it goes again so that a file without faces
      // does not count as added.
      addedFiles_.erase(canonical.string());
      return 0;
    }
  }
  ++added.count;
  return static_cast<int>(added.faces.size());
}

// Each successful add needs its own remove; the entry goes with the last one. Faces already handed
// out live on with their holders.
bool FontLibrary::RemoveFontResource(const fs::path& file) {
  std::error_code ec;
  const fs::path canonical = fs::weakly_canonical(file, ec);
  const auto it = addedFiles_.find(canonical.string());
  if (it == addedFiles_.end()) return false;
  if (--it->second.count == 0) addedFiles_.erase(it);
  return true;
}

// Gives the name of the first face only, and only for a file that is currently added.
std::optional<std::u16string> FontLibrary::FaceNameOfResource(const fs::path& file) const {
  std::error_code ec;
  const auto it = addedFiles_.find(fs::weakly_canonical(file, ec).string());
  if (it == addedFiles_.end() || it->second.faces.empty()) return std::nullopt;
  const std::u16string name = it->second.faces.front()->PreferredFamilyName();
  if (name.empty()) return std::nullopt;
  return name;
}

std::u16string FontLibrary::FamilyNameOf(const std::vector<std::uint8_t>& data) {
  FT_Face face = nullptr;
  if (library_->get() == nullptr || data.empty() ||
      FT_New_Memory_Face(library_->get(), data.data(), static_cast<FT_Long>(data.size()), 0, &face) != 0) {
    return {};
  }
  // The probe closes the face on return. It needs no hold on the bytes, since the caller's `data`
  // outlives it.
  const Face probe(library_, face, nullptr);
  return probe.PreferredFamilyName();
}

std::uintptr_t FontLibrary::AddMemoryFont(std::vector<std::uint8_t> data, const std::u16string& faceName) {
  if (library_->get() == nullptr || data.empty() || faceName.empty()) return 0;
  // FreeType reads from this buffer without copying it, so the bytes move to their final place
  // before the face is opened, and the Face shares their ownership.
  auto memory = std::make_shared<const std::vector<std::uint8_t>>(std::move(data));
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library_->get(), memory->data(), static_cast<FT_Long>(memory->size()), 0, &face) != 0) return 0;
  auto shared = std::make_shared<Face>(library_, face, memory);
  // The font is registered under the caller's name, cut to the length that a LOGFONTW can ask for.
  shared->SetFamilyNames({Truncated(faceName)});
  const std::uintptr_t reference = nextReference_++;
  memoryFonts_[reference] = {std::move(shared)};
  return reference;
}

bool FontLibrary::RemoveMemoryFont(std::uintptr_t reference) { return memoryFonts_.erase(reference) > 0; }

// The style passed does not matter here: it only ranks the candidates, so a font that exists only
// in bold is found too.
bool FontLibrary::IsPrivateName(std::u16string_view faceName) const {
  return FindPrivate(faceName, false, false).has_value();
}

}  // namespace rf::gdi
