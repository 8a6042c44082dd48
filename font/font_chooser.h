#pragma once
// The commands that make a new current font through the common dialogs: a font file of any
// kind the program reads, or an installed font.
#include <filesystem>
#include <string_view>

#include "font/font_file_kind.h"
#include "font/font_state.h"
#include "platform/common_dialogs.h"
#include "platform/message_box.h"
#include "platform/module.h"

namespace rf {

inline constexpr std::u16string_view kUnsupportedFontFile = u"지원하지 않는 글꼴 파일이거나 파일을 열수 없습니다.";

// What the font commands need of the program around them.
struct FontChooserContext {
  MessageBoxService& messages;
  CommonDialogs* dialogs;                    // null where none can be shown (the command line)
  const LoadedModule* t2embed;               // the embedded-font module, may be null
  const std::filesystem::path& firstFolder;  // where the first font-file dialog opens
  bool& firstFontFile;                       // true until a font file was chosen
};

class FontChooser {
 public:
  FontChooser(FontState& font, FontChooserContext context) : m_font(font), m_context(context) {}

  // The file that the file dialog gives, read as its kind says. `face`, when not empty, names the
  // face to use among the faces of a file added to the private font table; else its first face.
  // False when cancelled, without dialogs, or when the file gives no font (the current font then
  // stays).
  bool LoadFontFile(std::u16string_view face = {});
  // The same for a file given otherwise (dropped on the window): read as its kind says, or
  // refused with the same message.
  bool LoadFontFileAt(const std::filesystem::path& path, std::u16string_view face = {});
  // The font dialog, opened on the current font when it is an installed one; false without dialogs.
  bool ChooseInstalledFont();

 private:
  bool LoadTrueTypeFile(const std::filesystem::path& path, std::u16string_view face);
  bool LoadEmbeddedFile(const std::filesystem::path& path);

  FontState& m_font;
  FontChooserContext m_context;
};

}  // namespace rf
