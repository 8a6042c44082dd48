#pragma once
// Faces for the drawing layer: FreeType faces found through an app-private fontconfig
// configuration (with the Windows Korean face names aliased to free fonts), the private font
// table of added font files, and fonts registered from memory. Faces are loaded once.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/freetype/glyph_bounds.h"

namespace rf::gdi {

// The FreeType library; every face holds it, so it outlives the last face.
class FreeTypeLibrary {
 public:
  FreeTypeLibrary() { FT_Init_FreeType(&library_); }
  ~FreeTypeLibrary() {
    if (library_ != nullptr) FT_Done_FreeType(library_);
  }
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
  FT_Library get() const { return library_; }

 private:
  FT_Library library_ = nullptr;
};

// Weights as LOGFONTW gives them: regular, and the least that counts as bold.
inline constexpr int kRegularWeight = 400;
inline constexpr int kBoldWeight = 600;

// One face of a font file or memory font, with what font creation needs to know of it.
class Face {
 public:
  Face(std::shared_ptr<FreeTypeLibrary> library, FT_Face face, std::shared_ptr<const std::vector<std::uint8_t>> memory);
  ~Face();
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  FT_Face ft() const { return face_; }
  // The face's own weight on the 1-1000 scale of LOGFONTW (OS/2 usWeightClass).
  int Weight() const { return weight_; }
  bool IsBold() const { return weight_ >= kBoldWeight; }
  bool IsItalic() const { return italic_; }
  // The family names that GDI would know the face by (name table, Windows platform).
  const std::vector<std::u16string>& FamilyNames() const { return familyNames_; }
  // The name a Korean system shows: the Korean family name where there is one.
  std::u16string PreferredFamilyName() const;
  void SetFamilyNames(std::vector<std::u16string> names) { familyNames_ = std::move(names); }

  // Cell metrics in font units.
  int WinAscent() const { return winAscent_; }
  int WinDescent() const { return winDescent_; }
  int AverageWidth() const { return averageWidth_; }
  int UnitsPerEm() const { return unitsPerEm_; }
  // How far its glyphs reach above and below the baseline, looked for once per face.
  const DesignExtent& Extent() const;
  // The area of a glyph's outline in square font units, measured once per glyph; 0 for a glyph
  // without an outline.
  double DesignArea(FT_UInt index) const;

 private:
  std::shared_ptr<FreeTypeLibrary> library_;
  FT_Face face_;
  std::shared_ptr<const std::vector<std::uint8_t>> memory_;  // the data a memory face reads
  int weight_ = kRegularWeight;
  bool italic_ = false;
  std::vector<std::u16string> familyNames_;
  int winAscent_ = 0;
  int winDescent_ = 0;
  int averageWidth_ = 0;
  int unitsPerEm_ = 1000;
  std::u16string koreanName_;
  mutable std::optional<DesignExtent> extent_;
  mutable std::vector<float> designAreas_;  // by glyph index; negative while not measured
};

struct FaceMatch {
  std::shared_ptr<Face> face;
  bool syntheticBold = false;
  bool syntheticItalic = false;
};

class FontLibrary {
 public:
  static FontLibrary& Instance();

  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  FT_Library Ft() const { return library_->get(); }

  // The face for a face name and style: of the family's faces the one nearest to `weight`
  // (1-1000; 0 or less means regular), bold made up when a bold weight finds only lighter
  // faces. Never fails while any font is installed: an unknown name falls back to a face with
  // Hangul, as the system's font mapper does.
  FaceMatch Find(std::u16string_view faceName, int weight, bool italic);

  // The private font table: adds the faces of a file (counted per addition); the number of
  // faces added, 0 when the file holds none.
  int AddFontResource(const std::filesystem::path& file);
  // Undoes one addition; false when the file was not added.
  bool RemoveFontResource(const std::filesystem::path& file);
  // The face name of an added file, at most 31 units.
  std::optional<std::u16string> FaceNameOfResource(const std::filesystem::path& file) const;
  // The face name of the first face of an added file that answers to `name`.
  std::optional<std::u16string> FaceNameOfResource(const std::filesystem::path& file, std::u16string_view name) const;
  // The face names of an added file's faces, in the file's order, each once.
  std::vector<std::u16string> FaceNamesOfResource(const std::filesystem::path& file) const;

  // A font held in memory, known by `faceName`; returns its reference, 0 on failure.
  std::uintptr_t AddMemoryFont(std::vector<std::uint8_t> data, const std::u16string& faceName);
  bool RemoveMemoryFont(std::uintptr_t reference);
  // The family name that the data of the font held under `faceName` gives; empty for none.
  std::u16string FamilyOfMemoryFont(std::u16string_view faceName) const;
  // Whether a private font answers to this name already.
  bool IsPrivateName(std::u16string_view faceName) const;
  // The family name of the first face of font data; empty when it is no font.
  std::u16string FamilyNameOf(const std::vector<std::uint8_t>& data);
  // The installed scalable families, each under all of its names, English first.
  std::vector<std::vector<std::u16string>> InstalledFamilies() const;

 private:
  FontLibrary();
  ~FontLibrary();

  std::vector<std::shared_ptr<Face>> OpenFaces(const std::filesystem::path& file);
  std::shared_ptr<Face> OpenFace(const std::string& file, int index);
  std::optional<FaceMatch> FindPrivate(std::u16string_view faceName, int weight, bool italic) const;
  FaceMatch FindInstalled(std::u16string_view faceName, int weight, bool italic);

  struct AddedFile {
    int count = 0;
    std::vector<std::shared_ptr<Face>> faces;
  };
  // The entry of an added file, or null.
  const AddedFile* Added(const std::filesystem::path& file) const;

  std::shared_ptr<FreeTypeLibrary> library_;
  struct FcConfigDeleter {
    void operator()(void* config) const;
  };
  std::unique_ptr<void, FcConfigDeleter> config_;
  std::map<std::pair<std::string, int>, std::shared_ptr<Face>> faceCache_;
  std::map<std::u16string, FaceMatch> matchCache_;  // by folded name, weight and slant
  std::map<std::string, AddedFile> addedFiles_;
  std::map<std::uintptr_t, std::vector<std::shared_ptr<Face>>> memoryFonts_;
  std::map<std::uintptr_t, std::u16string> memoryFamilies_;  // as the data names itself
  std::uintptr_t nextReference_ = 1;
};

}  // namespace rf::gdi
