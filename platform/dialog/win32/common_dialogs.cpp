// The system's own open-file, font and colour dialogs.
#include "platform/common_dialogs.h"

#include <array>
#include <string>

#include "platform/dialog/system_dialogs.h"
#include "platform/gdi/win32/objects.h"
#include "platform/dialog/win32/dialog_impl.h"
#include "platform/dialog/win32/dpi.h"
#include "platform/dialog/win32/modal_owner.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/windows_headers.h"

namespace rf {

namespace {

// Room for the longest path the system hands back.
constexpr std::size_t kPathCapacity = 32768;

// "label|pattern|…||" as the system wants it: each part ends in a zero, the list in two.
std::wstring SystemFilter(std::u16string_view filter) {
  std::wstring system = win32::ToWide(filter);
  for (wchar_t& c : system) {
    if (c == L'|') c = L'\0';
  }
  system.push_back(L'\0');
  system.push_back(L'\0');
  return system;
}

class SystemCommonDialogs : public CommonDialogs {
 public:
  explicit SystemCommonDialogs(const CDialog& owner) : owner_(owner) {}

  std::optional<std::filesystem::path> OpenFile(std::u16string_view filter, const std::filesystem::path& initialFolder) override {
    return AskForFile(filter, initialFolder, {}, OFN_FILEMUSTEXIST, ::GetOpenFileNameW);
  }

  std::optional<std::filesystem::path> SaveFile(std::u16string_view filter, const std::filesystem::path& initialFolder,
                                                std::u16string_view defaultExtension) override {
    return AskForFile(filter, initialFolder, defaultExtension, OFN_OVERWRITEPROMPT, ::GetSaveFileNameW);
  }

  std::optional<gdi::LOGFONTW> ChooseFont(const gdi::LOGFONTW* initial) override {
    ::LOGFONTW logFont = initial != nullptr ? gdi::ToSystem(*initial) : ::LOGFONTW{};
    CHOOSEFONTW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = Owner();
    const int dpi = win32::DpiOf(dialog.hwndOwner);
    logFont.lfHeight = win32::FontHeightForDialog(logFont.lfHeight, dpi);
    logFont.lfWidth = win32::FontPixelsForDialog(logFont.lfWidth, dpi);
    dialog.lpLogFont = &logFont;
    dialog.Flags = CF_SCREENFONTS | CF_EFFECTS | (initial != nullptr ? CF_INITTOLOGFONTSTRUCT : 0);
    if (!::ChooseFontW(&dialog)) return std::nullopt;
    if (dialog.iPointSize > 0) logFont.lfHeight = win32::FontHeightFromDialog(dialog.iPointSize);
    logFont.lfWidth = win32::FontPixelsFromDialog(logFont.lfWidth, dpi);
    return gdi::FromSystem(logFont);
  }

  std::optional<gdi::COLORREF> ChooseColour(gdi::COLORREF initial) override {
    // The custom colours live as long as the program, black at first, shared by every chooser.
    static std::array<COLORREF, 16> customColours{};
    CHOOSECOLORW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = Owner();
    dialog.rgbResult = initial;
    dialog.lpCustColors = customColours.data();
    dialog.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!::ChooseColorW(&dialog)) return std::nullopt;
    return static_cast<gdi::COLORREF>(dialog.rgbResult);
  }

 private:
  // The file dialog `ask` (the open or the save one) with the flags of both and `flags`; an empty
  // folder lets the system open where the last file of this program was chosen.
  std::optional<std::filesystem::path> AskForFile(std::u16string_view filter, const std::filesystem::path& initialFolder,
                                                  std::u16string_view defaultExtension, DWORD flags,
                                                  BOOL(WINAPI* ask)(OPENFILENAMEW*)) const {
    const std::wstring filters = SystemFilter(filter);
    const std::wstring extension = win32::ToWide(defaultExtension);
    std::wstring file(kPathCapacity, L'\0');
    const std::wstring folder = initialFolder.wstring();
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = Owner();
    dialog.lpstrFilter = filters.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    dialog.Flags = flags | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_NOCHANGEDIR;
    if (!ask(&dialog)) return std::nullopt;
    file.resize(file.find(L'\0'));
    return std::filesystem::path(file);
  }

  // The window the user works in now: the window that made this object may be waiting behind a
  // modal one (the main window behind the subset editor), and must stay disabled.
  HWND Owner() const { return win32::ModalOwner(owner_.Backend().Window()); }

  const CDialog& owner_;
};

}  // namespace

std::unique_ptr<CommonDialogs> CreateSystemCommonDialogs(const CDialog& owner) {
  return std::make_unique<SystemCommonDialogs>(owner);
}

}  // namespace rf
