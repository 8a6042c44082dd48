#pragma once
// The current font: its description and handle, where it came from, the file it holds in the
// system while current, the letter spacing, and a fixed plain font.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "font/embedded_font.h"
#include "font/font_file_kind.h"
#include "platform/common_dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/message_box.h"
#include "platform/module.h"

namespace rf {

enum class FontSourceKind : int { Installed = 1, TrueTypeFile = 2, EmbeddedFile = 3 };

// What the font operations need of the program around them.
struct FontStateContext {
  MessageBoxService& messages;
  CommonDialogs& dialogs;
  const LoadedModule* t2embed;                  // the embedded-font module, may be null
  const std::filesystem::path& programFolder;   // where the first font-file dialog opens
  bool& firstFontFile;                          // true until a font file was chosen
  std::function<void()> refreshFontControls;    // after every new font
};

inline constexpr std::u16string_view kUnsupportedFontFile = u"지원하지 않는 글꼴 파일이거나 파일을 열수 없습니다.";

class FontState {
 public:
  explicit FontState(FontStateContext context);
  ~FontState();
  FontState(const FontState&) = delete;
  FontState& operator=(const FontState&) = delete;

  // The file that the file dialog gives, read as its kind says. `face`, when not empty, names the
  // face to use among the faces of a file added to the private font table; else its first face.
  bool LoadFontFile(std::u16string_view face = {});
  bool ChooseInstalledFont();
  void ResetFont();
  // Null `face` fails; null `path` means no file.
  bool CreateFromFaceName(std::optional<std::u16string_view> face, FontSourceKind kind,
                          const std::filesystem::path* path);
  bool CreateFromLogFont(const gdi::LOGFONTW& logFont, FontSourceKind kind, const std::filesystem::path* path);
  void ReleaseSource();

  // The character height in pixels that a face or file name asks for, or -1.
  static int PixelSizeFromName(std::u16string_view name, bool isFileName);

  std::u16string FaceName() const;

  const int m_maxPixelSize = 27;
  bool m_widthCustomised = false;
  std::unique_ptr<EmbeddedFont> m_embeddedFont;
  gdi::FontHandle m_font;
  gdi::FontHandle m_plainFont;
  gdi::LOGFONTW m_logFont;
  int m_letterSpacing = 0;
  FontSourceKind m_sourceKind = FontSourceKind::Installed;
  std::filesystem::path m_filePath;
  int m_defaultHeight = -12;

 private:
  bool LoadTrueTypeFile(const std::filesystem::path& path, FontFileKind kind, std::u16string_view face);
  bool LoadEmbeddedFile(const std::filesystem::path& path);
  void GiveBackFile();

  FontStateContext m_context;
};

// A LOGFONTW for a face name: the height, DEFAULT_CHARSET and the name (cut to 31 units).
gdi::LOGFONTW LogFontForFace(std::u16string_view face, int height);

}  // namespace rf
