/*
 * Turns a face name, weight and slant into an open FreeType face, looking first among the fonts
 * the process added itself and then asking fontconfig. Find fixes the weight, tries the memory
 * fonts and added files, and only then uses the cache of fontconfig's answers, so adding or
 * removing a private font leaves that cache valid. Faces are shared: one already handed out keeps
 * working after its font is removed from the tables. Each face also holds the FreeType library,
 * and for a memory font its bytes, because FreeType needs both until the face is closed.
 */
#include "platform/gdi/freetype/font_library.h"

#include <fontconfig/fontconfig.h>
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>
#include <new>
#include <system_error>
#include <tuple>

#include "platform/gdi/freetype/font_configuration.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/freetype/outline_ink.h"
#include "platform/sanitizer.h"
#include "platform/text.h"

namespace rf::gdi {

namespace fs = std::filesystem;

namespace {

// A LOGFONTW face name has room for 32 units including the closing zero, which leaves 31 for the
// name itself.
constexpr std::size_t kMaxFaceName = 31;
constexpr FT_UShort kKoreanLanguage = 0x0412;
constexpr int kMaxWeight = 1000;
constexpr int kStyleBoldWeight = 700;  // a face without a weight of its own that says it is bold

// Joins bytes in pairs, high byte first, so AD 74 becomes U+AD74. An odd last byte is dropped: a
// length of 5 gives two units.
std::u16string DecodeUtf16Be(const FT_Byte* bytes, FT_UInt length) {
  std::u16string text;
  for (FT_UInt i = 0; i + 1 < length; i += 2) text.push_back(static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1]));
  return text;
}

int WeightOf(FT_Face face) {
  // FreeType marks a missing OS/2 table with version 0xFFFF. A weight class outside 1 to 1000 is
  // passed over as well, and the style flag then decides between 700 and regular.
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      os2 != nullptr && os2->version != 0xFFFF && os2->usWeightClass >= 1 && os2->usWeightClass <= kMaxWeight) {
    return os2->usWeightClass;
  }
  return (face->style_flags & FT_STYLE_FLAG_BOLD) != 0 ? kStyleBoldWeight : kRegularWeight;
}

// A LOGFONTW weight on the 1-1000 scale; 0 (or less) asks for no weight in particular.
int NormalWeight(int weight) { return weight <= 0 ? kRegularWeight : std::min(weight, kMaxWeight); }

// Synthesis only adds what the face lacks: a bold request met by a regular face is emboldened, but
// a regular request met by a bold face is left as it is. Without a face, the match is returned
// with its defaults.
FaceMatch Matched(std::shared_ptr<Face> face, int weight, bool italic) {
  FaceMatch match;
  match.face = std::move(face);
  if (match.face) {
    match.syntheticBold = weight >= kBoldWeight && !match.face->IsBold();
    match.syntheticItalic = italic && !match.face->IsItalic();
  }
  return match;
}

// Counts UTF-16 units, so a name of 35 units keeps its first 31.
std::u16string Truncated(std::u16string name) {
  if (name.size() > kMaxFaceName) name.resize(kMaxFaceName);
  return name;
}

}  // namespace

// Takes over the FT_Face, which the destructor closes. FreeType reads a memory font in place
// rather than copying it, so its bytes must be handed over here unless the caller keeps them alive
// longer than this object.
Face::Face(std::shared_ptr<FreeTypeLibrary> library, FT_Face face, std::shared_ptr<const std::vector<std::uint8_t>> memory)
    : library_(std::move(library)), face_(face), memory_(std::move(memory)) {
  weight_ = WeightOf(face);
  italic_ = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  // A face that is not scalable may report no em size; 1000 keeps the value positive for whatever
  // divides by it.
  unitsPerEm_ = face->units_per_EM > 0 ? face->units_per_EM : 1000;

  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->version != 0xFFFF && (os2->usWinAscent + os2->usWinDescent) > 0) {
    winAscent_ = os2->usWinAscent;
    winDescent_ = os2->usWinDescent;
    averageWidth_ = os2->xAvgCharWidth;
  } else {
    // FreeType's descender is normally negative below the baseline, while the Windows descent is
    // positive: -200 becomes 200.
    winAscent_ = face->ascender;
    winDescent_ = -face->descender;
  }
  // Half an em stands in when the font gives no usable average width, such as 500 for an em of
  // 1000.
  if (averageWidth_ <= 0) averageWidth_ = unitsPerEm_ / 2;

  const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(face, i, &name) != 0) continue;
    if (name.name_id != TT_NAME_ID_FONT_FAMILY || name.platform_id != TT_PLATFORM_MICROSOFT) continue;
    // Names in both of these encodings are stored as big-endian UTF-16, which is what
    // DecodeUtf16Be expects.
    if (name.encoding_id != TT_MS_ID_UNICODE_CS && name.encoding_id != TT_MS_ID_SYMBOL_CS) continue;
    std::u16string family = DecodeUtf16Be(name.string, name.string_len);
    // Without a zero unit, find returns npos and the minimum leaves the size unchanged.
    family.resize(std::min(family.size(), family.find(u'\0')));  // a face name ends at its first zero unit
    if (family.empty()) continue;
    // Recorded before the duplicate check, so a Korean record counts even when another language
    // already gave the same name.
    if (name.language_id == kKoreanLanguage) koreanName_ = family;
    if (std::find(familyNames_.begin(), familyNames_.end(), family) == familyNames_.end()) familyNames_.push_back(family);
  }
  // FreeType's own family name is used only when no Windows name record could be read.
  if (familyNames_.empty() && face->family_name != nullptr) familyNames_.push_back(Utf8ToUtf16(face->family_name));
}

// The body runs before the members are released, so the library and the font's bytes are still
// there when the face is closed.
Face::~Face() { FT_Done_Face(face_); }

// Areas are worked out on demand and kept per glyph, with -1 meaning not yet measured. A glyph
// that fails to load or has no outline is stored as 0 and not tried again. Measuring loads into
// the face's glyph slot, so a glyph loaded earlier must not be relied on after this call.
double Face::DesignArea(FT_UInt index) const {
  if (face_->num_glyphs <= 0 || index >= static_cast<FT_UInt>(face_->num_glyphs)) return 0;
  if (designAreas_.empty()) designAreas_.assign(static_cast<std::size_t>(face_->num_glyphs), -1.0f);
  float& area = designAreas_[index];
  if (area < 0) {
    // Unscaled and unhinted: the same for every size, so it is worth keeping.
    const bool outline = FT_Load_Glyph(face_, index, FT_LOAD_NO_SCALE) == 0 && face_->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
    area = outline ? static_cast<float>(OutlineArea(face_->glyph->outline)) : 0.0f;
  }
  return area;
}

// Found on the first call and then kept; the reference is good for as long as the face lives.
const DesignExtent& Face::Extent() const {
  if (!extent_) extent_ = FindDesignExtent(face_);
  return *extent_;
}

// The Korean name wins over the order of the name table; otherwise the first family name found is
// used. The result is empty only when the face has no name at all.
std::u16string Face::PreferredFamilyName() const {
  if (!koreanName_.empty()) return Truncated(koreanName_);
  return familyNames_.empty() ? std::u16string() : Truncated(familyNames_.front());
}

// Gives back the one reference LoadFontConfiguration returned; a configuration shared with the
// process lives on for its other holders.
void FontLibrary::FcConfigDeleter::operator()(void* config) const { FcConfigDestroy(static_cast<FcConfig*>(config)); }

FontLibrary& FontLibrary::Instance() {
#if defined(RF_ADDRESS_SANITIZER)
  // Under the leak checker it is destroyed at exit like any other object, so that everything
  // fontconfig and FreeType were given is seen to be given back.
  static FontLibrary library;
  return library;
#else
  // Made on first use and never destroyed: the table lives as long as the process, and the
  // system takes back its memory and mapped files at exit far sooner than fontconfig's and
  // FreeType's freeing of them piece by piece would.
  alignas(FontLibrary) static unsigned char storage[sizeof(FontLibrary)];
  // Initialising the static pointer runs the placement new exactly once, even when several threads
  // make the first call together.
  static FontLibrary* const library = new (storage) FontLibrary;
  return *library;
#endif
}

// The configuration is chosen here, once. ShareProcessFontConfiguration must therefore be called
// before the first Instance(), or the library keeps its own configuration.
FontLibrary::FontLibrary() : library_(std::make_shared<FreeTypeLibrary>()), config_(LoadFontConfiguration()) {}

FontLibrary::~FontLibrary() = default;

// One Face exists per path text and index, and the cache keeps it open. Failures are not stored,
// so a file that could not be opened is tried again on the next call.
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
  // Index -1 opens no particular face and only serves to read how many the file holds. A
  // collection of four is then opened as indices 0 to 3.
  if (library_->get() == nullptr || FT_New_Face(library_->get(), file.c_str(), -1, &probe) != 0) return faces;
  const FT_Long count = std::min<FT_Long>(probe->num_faces, 64);
  FT_Done_Face(probe);
  for (int i = 0; i < count; ++i) {
    // A face that fails to open is skipped, so an empty result means that nothing in the file was
    // usable.
    if (auto face = OpenFace(file.string(), i)) faces.push_back(std::move(face));
  }
  return faces;
}

namespace {

// Of faces that share a family, the one whose own style is closest to the one asked for: bold
// or not first, then the slant, then the nearest weight.
FaceMatch PickStyle(const std::vector<std::shared_ptr<Face>>& faces, int weight, bool italic) {
  const bool bold = weight >= kBoldWeight;
  std::shared_ptr<Face> best;
  std::tuple<bool, bool, int> bestDistance;
  for (const auto& face : faces) {
    // Tuples compare left to right with false before true. For 700 upright, a bold upright of 800
    // gives (false, false, 100) and beats a bold italic of 700, (false, true, 0), and a regular of
    // 400, (true, false, 300).
    const std::tuple<bool, bool, int> distance{face->IsBold() != bold, face->IsItalic() != italic,
                                               std::abs(face->Weight() - weight)};
    // The strict comparison keeps the earlier face on a tie, so the order of the candidates
    // matters.
    if (!best || distance < bestDistance) {
      best = face;
      bestDistance = distance;
    }
  }
  return Matched(std::move(best), weight, italic);
}

// A name that went through a LOGFONTW may have been cut, so a family of 35 units answers both to
// its first 31 and to the whole.
bool Answers(const Face& face, std::u16string_view name) {
  for (const auto& family : face.FamilyNames()) {
    if (EqualsIgnoringCase(Truncated(family), name) || EqualsIgnoringCase(family, name)) return true;
  }
  return false;
}

}  // namespace

// Added files are searched only when no memory font answers, even if a file has the closer style.
// An empty result tells Find to go on to the installed fonts.
std::optional<FaceMatch> FontLibrary::FindPrivate(std::u16string_view faceName, int weight, bool italic) const {
  std::vector<std::shared_ptr<Face>> candidates;
  for (const auto& [reference, faces] : memoryFonts_) {
    for (const auto& face : faces) {
      if (Answers(*face, faceName)) candidates.push_back(face);
    }
  }
  if (candidates.empty()) {
    for (const auto& [file, added] : addedFiles_) {
      for (const auto& face : added.faces) {
        if (Answers(*face, faceName)) candidates.push_back(face);
      }
    }
  }
  if (candidates.empty()) return std::nullopt;
  return PickStyle(candidates, weight, italic);
}

FaceMatch FontLibrary::FindInstalled(std::u16string_view faceName, int weight, bool italic) {
  FaceMatch match;
  auto* config = static_cast<FcConfig*>(config_.get());
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return match;
  const std::string family = Utf16ToUtf8(faceName);
  // An empty name adds no family, which leaves the choice to the language, the style and the
  // configuration's rules.
  if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // Whatever the name, the face found must draw Korean.
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ko"));
  // fontconfig picks the family's face of the nearest weight, as the system's mapper does.
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  // Placed after the configuration's rules and before the defaults are filled in; FcFontMatch
  // expects a pattern that has been through both substitutions. A request for 굴림 now lists
  // NanumGothic and UnDotum ahead of 굴림.
  AddKoreanFaceAliases(pattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // This gives the nearest font rather than insisting on the name, so the face found may belong to
  // another family.
  FcPattern* found = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (found == nullptr) return match;

  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
    // The path belongs to the found pattern, so the face has to be opened before that pattern is
    // destroyed.
    match.face = OpenFace(reinterpret_cast<const char*>(file), index);
  }
  FcPatternDestroy(found);
  return Matched(std::move(match.face), weight, italic);
}

namespace {

struct FcPatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FcObjectSetDeleter {
  void operator()(FcObjectSet* objects) const { FcObjectSetDestroy(objects); }
};
struct FcFontSetDeleter {
  void operator()(FcFontSet* fonts) const { FcFontSetDestroy(fonts); }
};

// The family names of a listed font, the English ones first, each group in the font's order.
std::vector<std::u16string> FamilyNamesOf(FcPattern* font) {
  std::vector<std::u16string> names;
  // Counts the English names so far, which is also where the next one goes. Names read as 굴림,
  // Gulim, with only the second marked "en", come out as Gulim, 굴림.
  std::ptrdiff_t english = 0;
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    FcChar8* language = nullptr;
    const bool isEnglish = FcPatternGetString(font, FC_FAMILYLANG, i, &language) == FcResultMatch &&
                           std::string_view(reinterpret_cast<const char*>(language)) == "en";
    names.insert(isEnglish ? names.begin() + english++ : names.end(), Utf8ToUtf16(reinterpret_cast<const char*>(name)));
  }
  return names;
}

}  // namespace

std::vector<std::vector<std::u16string>> FontLibrary::InstalledFamilies() const {
  const std::unique_ptr<FcPattern, FcPatternDeleter> pattern(FcPatternCreate());
  // Only these two properties are filled in for the listed fonts, and they are all that
  // FamilyNamesOf reads.
  const std::unique_ptr<FcObjectSet, FcObjectSetDeleter> objects(FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, nullptr));
  if (!pattern || !objects) return {};
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  const std::unique_ptr<FcFontSet, FcFontSetDeleter> fonts(
      FcFontList(static_cast<FcConfig*>(config_.get()), pattern.get(), objects.get()));
  if (!fonts) return {};
  // The faces of one family may name it differently (a style in the name of some): they are one
  // family under the first name they share, with every name any of them gives it.
  std::map<std::u16string, std::vector<std::u16string>> families;
  for (int i = 0; i < fonts->nfont; ++i) {
    std::vector<std::u16string> names = FamilyNamesOf(fonts->fonts[i]);
    if (names.empty()) continue;
    // Faces naming themselves {A} and {A, A Light} both land under A, giving one entry {A, A
    // Light}. The map also makes the final list ordered by first name.
    std::vector<std::u16string>& family = families[names.front()];
    for (std::u16string& name : names) {
      if (std::ranges::find(family, name) == family.end()) family.push_back(std::move(name));
    }
  }
  std::vector<std::vector<std::u16string>> list;
  list.reserve(families.size());
  for (auto& [first, names] : families) list.push_back(std::move(names));
  return list;
}

// The weight is settled first, so 0 and the regular weight share one cache entry.
FaceMatch FontLibrary::Find(std::u16string_view faceName, int weight, bool italic) {
  weight = NormalWeight(weight);
  if (auto match = FindPrivate(faceName, weight, italic)) return *match;
  std::u16string key = FoldCase(faceName);
  // The weight is at most 1000 and fits one unit. With the slant mark, every key ends in exactly
  // two extra units, so different names cannot run into each other.
  key.push_back(static_cast<char16_t>(weight));
  key.push_back(italic ? u'I' : u'-');
  if (const auto it = matchCache_.find(key); it != matchCache_.end()) return it->second;
  FaceMatch match = FindInstalled(faceName, weight, italic);
  // An empty match is not kept, so the next request asks fontconfig again.
  if (match.face) matchCache_[key] = match;
  return match;
}

// Returns the number of faces in the file, or 0 on failure. Files are counted by canonical path:
// adding one twice, even under two spellings, opens it once and takes two removals to undo.
int FontLibrary::AddFontResource(const fs::path& file) {
  std::error_code ec;
  const fs::path canonical = fs::weakly_canonical(file, ec);
  if (ec || !fs::is_regular_file(canonical, ec)) return 0;
  auto& added = addedFiles_[canonical.string()];
  if (added.count == 0) {
    added.faces = OpenFaces(canonical);
    if (added.faces.empty()) {
      // The lookup above already made an entry, which must go again, or the file would count as
      // added. The reference to it is dead from here on.
      addedFiles_.erase(canonical.string());
      return 0;
    }
  }
  ++added.count;
  return static_cast<int>(added.faces.size());
}

bool FontLibrary::RemoveFontResource(const fs::path& file) {
  std::error_code ec;
  // The weak form accepts a path that no longer exists, so a file deleted since it was added can
  // still be removed.
  const fs::path canonical = fs::weakly_canonical(file, ec);
  const auto it = addedFiles_.find(canonical.string());
  if (it == addedFiles_.end()) return false;
  if (--it->second.count == 0) addedFiles_.erase(it);
  return true;
}

// The pointer leads into the table and holds only until that file's entry is removed. A path that
// cannot be resolved comes back empty and finds nothing.
const FontLibrary::AddedFile* FontLibrary::Added(const fs::path& file) const {
  std::error_code ec;
  const auto it = addedFiles_.find(fs::weakly_canonical(file, ec).string());
  return it == addedFiles_.end() ? nullptr : &it->second;
}

std::optional<std::u16string> FontLibrary::FaceNameOfResource(const fs::path& file) const {
  const AddedFile* added = Added(file);
  if (added == nullptr || added->faces.empty()) return std::nullopt;
  const std::u16string name = added->faces.front()->PreferredFamilyName();
  if (name.empty()) return std::nullopt;
  return name;
}

std::optional<std::u16string> FontLibrary::FaceNameOfResource(const fs::path& file, std::u16string_view name) const {
  const AddedFile* added = Added(file);
  if (added == nullptr || name.empty()) return std::nullopt;
  for (const auto& face : added->faces) {
    // Any of the face's names will do for the question, and the answer is the preferred one:
    // asking by an English name can return the Korean one.
    if (Answers(*face, name) && !face->PreferredFamilyName().empty()) return face->PreferredFamilyName();
  }
  return std::nullopt;
}

std::vector<std::u16string> FontLibrary::FaceNamesOfResource(const fs::path& file) const {
  std::vector<std::u16string> names;
  const AddedFile* added = Added(file);
  if (added == nullptr) return names;
  for (const auto& face : added->faces) {
    std::u16string name = face->PreferredFamilyName();
    // Faces of one family, such as its regular and bold, give the name once, in the order of the
    // file.
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
  return names;
}

std::u16string FontLibrary::FamilyNameOf(const std::vector<std::uint8_t>& data) {
  FT_Face face = nullptr;
  if (library_->get() == nullptr || data.empty() ||
      FT_New_Memory_Face(library_->get(), data.data(), static_cast<FT_Long>(data.size()), 0, &face) != 0) {
    return {};
  }
  // The probe closes the face on return. It needs no share of the bytes, since the caller's data
  // outlives it.
  const Face probe(library_, face, nullptr);
  return probe.PreferredFamilyName();
}

std::uintptr_t FontLibrary::AddMemoryFont(std::vector<std::uint8_t> data, const std::u16string& faceName) {
  if (library_->get() == nullptr || data.empty() || faceName.empty()) return 0;
  // The bytes reach their final, shared home before FreeType is given a pointer to them.
  auto memory = std::make_shared<const std::vector<std::uint8_t>>(std::move(data));
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library_->get(), memory->data(), static_cast<FT_Long>(memory->size()), 0, &face) != 0) return 0;
  auto shared = std::make_shared<Face>(library_, face, memory);
  // The font's own family is read before the caller's name is put in its place; FamilyOfMemoryFont
  // later maps that name back to it.
  std::u16string family = shared->PreferredFamilyName();
  shared->SetFamilyNames({Truncated(faceName)});
  const std::uintptr_t reference = nextReference_++;
  memoryFonts_[reference] = {std::move(shared)};
  memoryFamilies_[reference] = std::move(family);
  return reference;
}

// Both tables share the reference and are cleared together. An unknown reference changes nothing
// and returns false.
bool FontLibrary::RemoveMemoryFont(std::uintptr_t reference) {
  memoryFamilies_.erase(reference);
  return memoryFonts_.erase(reference) > 0;
}

std::u16string FontLibrary::FamilyOfMemoryFont(std::u16string_view faceName) const {
  for (const auto& [reference, faces] : memoryFonts_) {
    // AddMemoryFont stores a single face per reference, so looking at the first is enough.
    if (faces.empty() || !EqualsIgnoringCase(faces.front()->PreferredFamilyName(), faceName)) continue;
    const auto family = memoryFamilies_.find(reference);
    return family != memoryFamilies_.end() ? family->second : std::u16string();
  }
  return {};
}

bool FontLibrary::IsPrivateName(std::u16string_view faceName) const {
  // The weight and slant only affect which face is picked, not whether one answers, so fixed
  // values serve here.
  return FindPrivate(faceName, kRegularWeight, false).has_value();
}

// The private font table's face queries beyond the first face (the other calls of the drawing
// layer are in font.cpp).
std::optional<std::u16string> GetFontResourceFaceName(const fs::path& file, std::u16string_view name) {
  return FontLibrary::Instance().FaceNameOfResource(file, name);
}

std::vector<std::u16string> GetFontResourceFaceNames(const fs::path& file) {
  return FontLibrary::Instance().FaceNamesOfResource(file);
}

}  // namespace rf::gdi
