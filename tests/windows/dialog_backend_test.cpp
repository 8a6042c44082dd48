// The dialog layer on the system's own dialogs, under Wine: windows built from the templates,
// messages routed as the windows expect them, owner drawing, item colours, modal runs and the
// status bar.
#include "platform/win32/windows_headers.h"

#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/dialog/desktop_application.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/progress_ctrl.h"
#include "platform/dialog/status_bar.h"
#include "platform/dialog/system_dialogs.h"
#include "platform/dialog/win32/dialog_impl.h"
#include "platform/dialog/win32/system_dialog_template.h"
#include "platform/dialog/font_points.h"
#include "platform/dialog/win32/dpi.h"
#include "platform/dialog/win32/message_box.h"
#include "res/resource_ids.h"
#include "res/dialog_templates.h"
#include "support/scripted_dialogs.h"
#include "ui/colour_dlg.h"
#include "ui/rf_status_bar_ctrl.h"

namespace rf {
namespace {

// The program asks for each monitor's DPI (in its manifest); the tests ask likewise, before any
// window is made, so that the windows are laid out at the DPI that the prefix sets (LogPixels).
const bool kAwareOfEachMonitorsDpi = [] {
  using SetContextFn = BOOL(WINAPI*)(HANDLE);
  const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  const auto set =
      reinterpret_cast<SetContextFn>(reinterpret_cast<void*>(::GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, else _PER_MONITOR_AWARE (Wine knows no second
  // version), else the system's DPI.
  for (const INT_PTR context : {-4, -3}) {
    if (set != nullptr && set(reinterpret_cast<HANDLE>(context)) != FALSE) return true;
  }
  return ::SetProcessDPIAware() != FALSE;
}();

class RecordingDialog : public CDialog {
 public:
  explicit RecordingDialog(int templateId, CDialog* parent = nullptr) : CDialog(res::DialogTemplateOf(templateId), parent) {}

  std::function<void(RecordingDialog&)> onInit;
  std::function<void(RecordingDialog&, int)> onCommand;
  std::vector<std::pair<int, int>> commands;
  std::vector<std::tuple<int, unsigned, int>> notifications;
  std::vector<int> sysCommands;

  HWND Window() const { return Backend().Window(); }
  HWND Item(int id) const { return ::GetDlgItem(Window(), id); }

 protected:
  bool OnInitDialog() override {
    if (onInit) onInit(*this);
    return true;
  }
  bool OnCommand(int id, int code) override {
    commands.emplace_back(id, code);
    if (onCommand) onCommand(*this, id);
    return CDialog::OnCommand(id, code);
  }
  bool OnNotify(int id, unsigned code, int delta) override {
    notifications.emplace_back(id, code, delta);
    return true;
  }
  bool OnSysCommand(int command) override {
    sysCommands.push_back(command);
    return true;
  }
};

class Win32DialogLayer : public ::testing::Test {
 protected:
  int argc_ = 0;
  DesktopApplication desktop_{argc_, nullptr};
};

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  return name;
}

std::wstring TextOf(HWND window) {
  wchar_t text[512] = {};
  ::GetWindowTextW(window, text, 512);
  return text;
}

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

const wchar_t* ClassOfKind(dlg::ControlKind kind) {
  switch (kind) {
    case dlg::ControlKind::GroupBox:
    case dlg::ControlKind::PushButton:
    case dlg::ControlKind::DefPushButton:
    case dlg::ControlKind::PushLikeCheckBox:
      return L"Button";
    case dlg::ControlKind::Edit:
      return L"Edit";
    case dlg::ControlKind::DropDownList:
      return L"ComboBox";
    case dlg::ControlKind::UpDown:
      return L"msctls_updown32";
    default:
      return L"Static";
  }
}

// What a control shows, drawn for the system's print request into a 24-bit picture.
COLORREF PrintedPixel(HWND control, int x, int y) {
  RECT client{};
  ::GetClientRect(control, &client);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = client.right;
  info.bmiHeader.biHeight = client.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  const HBITMAP picture = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HDC dc = ::CreateCompatibleDC(nullptr);
  const HGDIOBJ before = ::SelectObject(dc, picture);
  ::SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  const COLORREF pixel = ::GetPixel(dc, x, y);
  ::SelectObject(dc, before);
  ::DeleteDC(dc);
  ::DeleteObject(picture);
  return pixel;
}

TEST_F(Win32DialogLayer, BuildsEveryControlOfEveryTemplateInOrder) {
  for (const dlg::DialogTemplate& layout : res::DialogTemplates()) {
    SCOPED_TRACE(layout.id);
    ASSERT_EQ(&res::DialogTemplateOf(layout.id), &layout);
    RecordingDialog dialog(layout.id);
    dialog.CreateModeless();
    ASSERT_NE(dialog.Window(), nullptr);
    EXPECT_EQ(TextOf(dialog.Window()), Wide(layout.caption));
    EXPECT_FALSE(dialog.IsWindowVisible());
    ASSERT_EQ(dialog.GetChildCount(), static_cast<int>(layout.controls.size()));
    for (std::size_t i = 0; i < layout.controls.size(); ++i) {
      const dlg::ControlTemplate& control = layout.controls[i];
      const HWND child = dialog.Backend().Child(static_cast<int>(i));
      EXPECT_EQ(ClassOf(child), ClassOfKind(control.kind)) << "control " << i;
      if (control.id != dlg::kNoId) {
        EXPECT_EQ(dialog.GetChildOfDlgItem(control.id), static_cast<int>(i));
      }
      if (control.kind != dlg::ControlKind::Icon && control.kind != dlg::ControlKind::UpDown &&
          control.kind != dlg::ControlKind::DropDownList) {
        // An icon button carries its name as its text, for screen readers.
        const bool named = control.text.empty() && win32::NamedByOwnText(control);
        EXPECT_EQ(TextOf(child), Wide(named ? control.name : control.text)) << "control " << i;
      }
    }
    // The menu takes its room from the window, not from the controls' client area.
    const gdi::RECT expected = dialog.MapDialogRect(gdi::RECT{0, 0, layout.cx, layout.cy});
    EXPECT_EQ(dialog.GetClientRect().right, expected.right);
    EXPECT_EQ(dialog.GetClientRect().bottom, expected.bottom);
  }
}

TEST_F(Win32DialogLayer, MenuComesFromItsTemplateAndTheDialogChecksItsItems) {
  RecordingDialog dialog(res::IDD_RUNEFACE_DIALOG);
  dialog.CreateModeless();
  for (const int command : {res::IDC_LOAD_FONT_FILE, res::IDC_CHOOSE_FONT, res::IDC_EDIT_SUBSET, res::ID_FILE_LOAD_STYLE,
                            res::ID_FILE_SAVE_STYLE, res::IDC_REMOVE, res::ID_FILE_CHANGE_USER, int{IDOK},
                            res::ID_OPTION_EXCLUDE_SLASH, res::ID_HELP_HOMEPAGE, res::ID_HELP_ONLINE, res::IDM_ABOUTBOX}) {
    EXPECT_TRUE(dialog.HasMenuItem(command)) << command;
  }
  EXPECT_FALSE(dialog.HasMenuItem(res::IDC_APPLY));
  EXPECT_TRUE(dialog.IsMenuItemChecked(res::ID_OPTION_EXCLUDE_SLASH));
  // Choosing the item leaves its check to the command's handler.
  ::SendMessageW(dialog.Window(), WM_COMMAND, MAKEWPARAM(res::ID_OPTION_EXCLUDE_SLASH, 0), 0);
  EXPECT_TRUE(dialog.IsMenuItemChecked(res::ID_OPTION_EXCLUDE_SLASH));
  dialog.CheckMenuItem(res::ID_OPTION_EXCLUDE_SLASH, false);
  EXPECT_FALSE(dialog.IsMenuItemChecked(res::ID_OPTION_EXCLUDE_SLASH));
}

// The main window's menu of the system ends in a separator and "정보(&A)...", whose command
// (with whatever the system puts in its lowest four bits) reaches the window; the system's own
// commands do not.
TEST_F(Win32DialogLayer, TheWindowMenuCarriesTheTemplatesItems) {
  RecordingDialog dialog(res::IDD_RUNEFACE_DIALOG);
  dialog.CreateModeless();
  const HMENU menu = ::GetSystemMenu(dialog.Window(), FALSE);
  ASSERT_NE(menu, nullptr);
  const int count = ::GetMenuItemCount(menu);
  ASSERT_GE(count, 2);
  EXPECT_EQ(::GetMenuState(menu, static_cast<UINT>(count - 2), MF_BYPOSITION) & MF_SEPARATOR, UINT{MF_SEPARATOR});
  EXPECT_EQ(::GetMenuItemID(menu, count - 1), UINT{res::IDM_ABOUTBOX});
  wchar_t text[64] = {};
  ::GetMenuStringW(menu, static_cast<UINT>(count - 1), text, 64, MF_BYPOSITION);
  EXPECT_EQ(std::wstring(text), L"정보(&A)...");
  ::SendMessageW(dialog.Window(), WM_SYSCOMMAND, res::IDM_ABOUTBOX | 2, 0);
  ::SendMessageW(dialog.Window(), WM_SYSCOMMAND, SC_RESTORE, 0);  // the system's: not minimised, nothing happens
  EXPECT_EQ(dialog.sysCommands, std::vector<int>{res::IDM_ABOUTBOX | 2});

  RecordingDialog account(res::IDD_USER);
  account.CreateModeless();
  const HMENU plain = ::GetSystemMenu(account.Window(), FALSE);
  ASSERT_NE(plain, nullptr);
  EXPECT_NE(::GetMenuItemID(plain, ::GetMenuItemCount(plain) - 1), UINT{res::IDM_ABOUTBOX});
}

TEST_F(Win32DialogLayer, RoutesClicksConfirmedChoicesMenuItemsAndSpinsButNotEditChatter) {
  RecordingDialog dialog(res::IDD_RUNEFACE_DIALOG);
  dialog.CreateModeless();
  const HWND window = dialog.Window();
  const auto command = [&](int id, int code, HWND from) {
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(from));
  };
  command(res::IDC_APPLY, BN_CLICKED, dialog.Item(res::IDC_APPLY));
  command(res::IDC_COLOUR_SWATCH, STN_CLICKED, dialog.Item(res::IDC_COLOUR_SWATCH));
  command(res::IDC_FONT_SIZE, CBN_SELCHANGE, dialog.Item(res::IDC_FONT_SIZE));
  command(res::IDC_FONT_SIZE, CBN_SELENDOK, dialog.Item(res::IDC_FONT_SIZE));
  command(res::IDC_PREVIEW_TEXT, EN_CHANGE, dialog.Item(res::IDC_PREVIEW_TEXT));
  command(res::IDC_PREVIEW_TEXT, EN_SETFOCUS, dialog.Item(res::IDC_PREVIEW_TEXT));
  command(res::ID_HELP_HOMEPAGE, 0, nullptr);
  const std::vector<std::pair<int, int>> expected = {{res::IDC_APPLY, BN_CLICKED},
                                                     {res::IDC_COLOUR_SWATCH, STN_CLICKED},
                                                     {res::IDC_FONT_SIZE, CBN_SELENDOK},
                                                     {res::ID_HELP_HOMEPAGE, 0}};
  EXPECT_EQ(dialog.commands, expected);

  NMUPDOWN change{};
  change.hdr.hwndFrom = dialog.Item(res::IDC_LETTER_SPACING);
  change.hdr.idFrom = res::IDC_LETTER_SPACING;
  change.hdr.code = UDN_DELTAPOS;
  change.iPos = 50;
  change.iDelta = -1;
  EXPECT_EQ(::SendMessageW(window, WM_NOTIFY, res::IDC_LETTER_SPACING, reinterpret_cast<LPARAM>(&change)), TRUE);
  ASSERT_EQ(dialog.notifications.size(), 1u);
  EXPECT_EQ(dialog.notifications[0], std::make_tuple(int{res::IDC_LETTER_SPACING}, UDN_DELTAPOS, -1));
  // The spin stays where it rests, so that both arrows keep proposing.
  EXPECT_EQ(::GetWindowLongPtrW(window, DWLP_MSGRESULT), TRUE);
}

// What Explorer hands a window that files are dropped on: the names, each ended by a zero, then
// another zero, after the header.
HGLOBAL DropOf(const std::vector<std::wstring>& files) {
  std::wstring names;
  for (const std::wstring& file : files) names += file + L'\0';
  names += L'\0';
  const std::size_t bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  const HGLOBAL drop = ::GlobalAlloc(GHND, bytes);
  auto* header = static_cast<DROPFILES*>(::GlobalLock(drop));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
  ::GlobalUnlock(drop);
  return drop;
}

TEST_F(Win32DialogLayer, FilesDroppedOnTheWindowReachItsHandlerInOrder) {
  RecordingDialog dialog(res::IDD_RUNEFACE_DIALOG);
  std::vector<std::vector<std::filesystem::path>> drops;
  dialog.AcceptDroppedFiles([&](const std::vector<std::filesystem::path>& files) { drops.push_back(files); });
  dialog.CreateModeless();
  EXPECT_NE(::GetWindowLongPtrW(dialog.Window(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0) << "the system's shell offers it no drops";
  const std::vector<std::wstring> files = {L"C:\\글꼴\\나눔고딕.ttf", L"Z:\\tmp\\title14.eot"};
  ::SendMessageW(dialog.Window(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(files)), 0);  // the window frees it
  ASSERT_EQ(drops.size(), 1u);
  ASSERT_EQ(drops[0].size(), 2u);
  EXPECT_EQ(drops[0][0].wstring(), files[0]);
  EXPECT_EQ(drops[0][1].wstring(), files[1]);
  // A window that takes no drops leaves the system's shell to refuse them.
  dialog.AcceptDroppedFiles(nullptr);
  EXPECT_EQ(::GetWindowLongPtrW(dialog.Window(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
}

// The swatch and the two spins are in the tab order; Space or Enter on the swatch clicks it, the
// arrow keys on a spin step it as its arrows do (the right one proposes -1, the left one +1).
TEST_F(Win32DialogLayer, TheSwatchAndTheSpinsTakeTheKeyboard) {
  RecordingDialog dialog(res::IDD_RUNEFACE_DIALOG);
  dialog.CreateModeless();
  const HWND window = dialog.Window();
  std::vector<int> tabOrder;
  const HWND first = ::GetNextDlgTabItem(window, nullptr, FALSE);
  for (HWND item = first; item != nullptr;) {
    tabOrder.push_back(::GetDlgCtrlID(item));
    item = ::GetNextDlgTabItem(window, item, FALSE);
    if (item == first) break;
  }
  const auto position = [&](int id) { return std::find(tabOrder.begin(), tabOrder.end(), id) - tabOrder.begin(); };
  ASSERT_LT(position(res::IDC_COLOUR_SWATCH), static_cast<std::ptrdiff_t>(tabOrder.size()))
      << "the swatch is not reached with Tab";
  EXPECT_LT(position(res::IDC_FONT_SIZE), position(res::IDC_COLOUR_SWATCH));
  EXPECT_LT(position(res::IDC_COLOUR_SWATCH), position(res::IDC_LETTER_SPACING));
  EXPECT_LT(position(res::IDC_LETTER_SPACING), position(res::IDC_CHAR_WIDTH));
  EXPECT_LT(position(res::IDC_CHAR_WIDTH), static_cast<std::ptrdiff_t>(tabOrder.size()));

  const HWND swatch = dialog.Item(res::IDC_COLOUR_SWATCH);
  MSG enter{swatch, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  EXPECT_NE(::SendMessageW(swatch, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTMESSAGE, 0)
      << "Enter on the swatch would press the default button";
  ::SendMessageW(swatch, WM_KEYDOWN, VK_SPACE, 0);
  ::SendMessageW(swatch, WM_KEYDOWN, VK_RETURN, 0);
  ::SendMessageW(swatch, WM_KEYDOWN, VK_SPACE, 1 << 30);  // held down: no second click
  const std::vector<std::pair<int, int>> clicks = {{res::IDC_COLOUR_SWATCH, STN_CLICKED}, {res::IDC_COLOUR_SWATCH, STN_CLICKED}};
  EXPECT_EQ(dialog.commands, clicks);

  const HWND spin = dialog.Item(res::IDC_CHAR_WIDTH);
  EXPECT_NE(::SendMessageW(spin, WM_GETDLGCODE, VK_RIGHT, 0) & DLGC_WANTARROWS, 0);
  for (const WPARAM key : {VK_RIGHT, VK_LEFT, VK_UP, VK_DOWN}) ::SendMessageW(spin, WM_KEYDOWN, key, 0);
  const std::vector<std::tuple<int, unsigned, int>> steps = {{res::IDC_CHAR_WIDTH, UDN_DELTAPOS, -1},
                                                             {res::IDC_CHAR_WIDTH, UDN_DELTAPOS, +1},
                                                             {res::IDC_CHAR_WIDTH, UDN_DELTAPOS, -1},
                                                             {res::IDC_CHAR_WIDTH, UDN_DELTAPOS, +1}};
  EXPECT_EQ(dialog.notifications, steps);
}

// Takes the thread's messages from its queue, as a modal loop does, until `done` holds.
bool PumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
  }
  return true;
}

// A key pressed and let go on the control with the focus, through the thread's queue.
void Press(WPARAM key) {
  const HWND focus = ::GetFocus();
  ::PostMessageW(focus, WM_KEYDOWN, key, 1);
  ::PostMessageW(focus, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
}

// The colour popup is modeless, inside the main window's modal loop: Tab goes from link to link,
// Space and Enter follow them, Esc closes it and gives the focus back to the swatch.
TEST_F(Win32DialogLayer, TheColourPopupIsUsedByTheKeyboard) {
  RecordingDialog main(res::IDD_RUNEFACE_DIALOG);
  main.CreateModeless();
  main.ShowWindow(true);
  GlyphColours colours;
  test::ScriptedDialogs dialogs;
  win32::SystemMessageBoxService messages;
  const std::filesystem::path folder;
  bool firstPaletteFile = true;
  CColorDlg popup(CColorDlg::Context{colours,
                                     dialogs,
                                     messages,
                                     folder,
                                     firstPaletteFile,
                                     [&main] { return main.GetDlgItemScreenRect(res::IDC_COLOUR_SWATCH); },
                                     {},
                                     [&main] { main.SetDlgItemFocus(res::IDC_COLOUR_SWATCH); }},
                  &main);
  popup.CreateModeless();
  const HWND load = popup.Backend().Item(res::IDC_PALETTE_LOAD);
  const HWND choose = popup.Backend().Item(res::IDC_PALETTE_CHOOSE);
  popup.ShowPopup();
  ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == load; })) << "the popup opens without the focus on 불러오기...";
  Press(VK_TAB);
  ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == choose; })) << "Tab does not reach 고르기...";
  Press(VK_TAB);
  ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == load; }));
  dialogs.colours.push_back(RGB(0, 0, 255));
  Press(VK_TAB);
  ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == choose; }));
  Press(VK_SPACE);
  ASSERT_TRUE(PumpUntil([&] { return colours.Colour() == RGB(0, 0, 255); })) << "Space does not follow 고르기...";
  EXPECT_FALSE(popup.IsWindowVisible());

  popup.ShowPopup();
  ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == load; }));
  Press(VK_RETURN);
  ASSERT_TRUE(PumpUntil([&] { return dialogs.openedIn.size() == 1; })) << "Enter does not follow 불러오기...";

  popup.ShowPopup();
  ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == load; }));
  Press(VK_ESCAPE);
  EXPECT_TRUE(PumpUntil([&] { return !popup.IsWindowVisible() && ::GetFocus() == main.Item(res::IDC_COLOUR_SWATCH); }))
      << "Esc does not close the popup with the focus back on the swatch";
}

// The subset editor opens centred on the window it belongs to, wherever that is.
TEST_F(Win32DialogLayer, TheSubsetEditorOpensCentredOnItsOwner) {
  RecordingDialog owner(res::IDD_RUNEFACE_DIALOG);
  owner.CreateModeless();
  ::SetWindowPos(owner.Window(), nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  owner.ShowWindow(true);
  RECT placed{};
  RecordingDialog editor(res::IDD_SUBSET, &owner);
  editor.onInit = [&](RecordingDialog& self) {
    ::GetWindowRect(self.Window(), &placed);
    self.EndDialog(IDCANCEL);
  };
  editor.DoModal();
  RECT own{};
  ::GetWindowRect(owner.Window(), &own);
  EXPECT_NEAR((placed.left + placed.right) / 2, (own.left + own.right) / 2, 1);
  EXPECT_NEAR((placed.top + placed.bottom) / 2, (own.top + own.bottom) / 2, 1);
  owner.ShowWindow(false);
}

TEST_F(Win32DialogLayer, OwnerDrawnControlShowsItsLastGoodDrawingInColour) {
  RecordingDialog dialog(res::IDD_RUNEFACE_DIALOG);
  dialog.CreateModeless();
  constexpr gdi::COLORREF kPink = RGB(0xFF, 0x28, 0x8A);
  dialog.SetDlgItemPaint(res::IDC_PREVIEW, [](gdi::DeviceContext& dc, int width, int height) {
    gdi::SetDCBrushColor(dc, kPink);
    return gdi::FillRect(dc, gdi::RECT{0, 0, width, height});
  });
  const HWND preview = dialog.Item(res::IDC_PREVIEW);
  EXPECT_EQ(PrintedPixel(preview, 5, 5), kPink);
  // A drawing that fails leaves what was shown before.
  dialog.SetDlgItemPaint(res::IDC_PREVIEW, [](gdi::DeviceContext& dc, int width, int height) {
    gdi::SetDCBrushColor(dc, RGB(0, 0xFF, 0));
    gdi::FillRect(dc, gdi::RECT{0, 0, width, height});
    return false;
  });
  EXPECT_NE(PrintedPixel(preview, 5, 5), RGB(0, 0xFF, 0));
}

TEST_F(Win32DialogLayer, MultiLineEditShowsLinesAndGivesThemBackWithLineFeeds) {
  RecordingDialog dialog(res::IDD_SUBSET);
  dialog.CreateModeless();
  dialog.SetDlgItemText(res::IDC_SUBSET_TEXT, u"가나\n다");
  EXPECT_EQ(TextOf(dialog.Item(res::IDC_SUBSET_TEXT)), L"가나\r\n다");
  EXPECT_EQ(::SendMessageW(dialog.Item(res::IDC_SUBSET_TEXT), EM_GETLINECOUNT, 0, 0), 2);
  EXPECT_EQ(dialog.GetDlgItemText(res::IDC_SUBSET_TEXT), u"가나\n다");
}

TEST_F(Win32DialogLayer, FocusOnAMultiLineEditPutsTheCaretAtTheStartWithNothingSelected) {
  // Many lines, so that a selection of the whole text would scroll to its end.
  std::u16string text;
  for (int line = 0; line < 200; ++line) text += u"가나다라마바사아자차카타파하\n";
  for (const int id : {res::IDD_SUBSET, res::IDD_USER}) {
    SCOPED_TRACE(id);
    const int edit = id == res::IDD_SUBSET ? res::IDC_SUBSET_TEXT : res::IDC_USER_ID;
    RecordingDialog dialog(id);
    dialog.onInit = [&](RecordingDialog& d) {
      d.SetDlgItemText(edit, id == res::IDD_SUBSET ? text : u"demo");
      d.SetDlgItemFocus(edit);
    };
    dialog.CreateModeless();
    DWORD start = 1;
    DWORD end = 1;
    ::SendMessageW(dialog.Item(edit), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (id == res::IDD_SUBSET) {
      EXPECT_EQ(start, 0u);
      EXPECT_EQ(end, 0u);
      EXPECT_EQ(::SendMessageW(dialog.Item(edit), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    } else {
      // A one-line field keeps the system's way: its text selected, so that typing replaces it.
      EXPECT_EQ(start, 0u);
      EXPECT_EQ(end, 4u);
    }
  }
}

TEST_F(Win32DialogLayer, StaticColoursAnswerTheSystemsQuestion) {
  RecordingDialog dialog(res::IDD_RUNEFACE_DIALOG);
  dialog.CreateModeless();
  dialog.SetDlgItemColours(res::IDC_FACE_NAME, CLR_DEFAULT, gdi::kWhite);
  const HDC dc = ::GetDC(dialog.Window());
  const auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(dialog.Window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                             reinterpret_cast<LPARAM>(dialog.Item(res::IDC_FACE_NAME))));
  ASSERT_NE(brush, nullptr);
  LOGBRUSH colour{};
  ASSERT_NE(::GetObjectW(brush, sizeof(colour), &colour), 0);
  EXPECT_EQ(colour.lbColor, gdi::kWhite);
  EXPECT_EQ(::GetBkColor(dc), gdi::kWhite);
  ::ReleaseDC(dialog.Window(), dc);
}

TEST_F(Win32DialogLayer, ModalRunEndsWithTheResultItWasGiven) {
  // Ended while it is set up: never shown, and the result is the one given.
  RecordingDialog ended(res::IDD_USER);
  bool shownDuringSetup = true;
  ended.onInit = [&](RecordingDialog& d) {
    d.EndDialog(IDOK);
    shownDuringSetup = d.IsWindowVisible();
  };
  EXPECT_EQ(ended.DoModal(), IDOK);
  EXPECT_FALSE(shownDuringSetup);
  EXPECT_EQ(ended.Window(), nullptr);

  // Esc (Cancel) and the default button, as the dialog manager sends them.
  for (const int button : {int{IDCANCEL}, int{IDOK}}) {
    RecordingDialog dialog(res::IDD_USER);
    dialog.onInit = [button](RecordingDialog& d) { ::PostMessageW(d.Window(), WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0); };
    EXPECT_EQ(dialog.DoModal(), button);
  }
}

// A command of no control: what a test posts to a dialog to act from inside its modal run.
constexpr int kActNow = 0x7F00;

// Closes the dialog or message box that the thread has opened over `ignoring`, noting its owner;
// looked for at each tick of a timer, which the system's modal loops keep running.
struct OpenedDialog {
  std::vector<HWND> ignoring;
  HWND owner = nullptr;
  bool closed = false;
};
OpenedDialog* g_opened = nullptr;

void CALLBACK CloseWhatOpened(HWND, UINT, UINT_PTR timer, DWORD) {
  if (g_opened == nullptr || g_opened->closed) return;
  struct Search {
    const std::vector<HWND>* ignoring;
    HWND found = nullptr;
  } search{&g_opened->ignoring};
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        for (const HWND ignored : *s.ignoring) {
          if (window == ignored) return TRUE;
        }
        if (!::IsWindowVisible(window) || ClassOf(window) != L"#32770") return TRUE;
        s.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) return;
  g_opened->owner = ::GetWindow(search.found, GW_OWNER);
  g_opened->closed = true;
  ::KillTimer(nullptr, timer);
  const int button = ::GetDlgItem(search.found, IDCANCEL) != nullptr ? IDCANCEL : IDOK;
  ::PostMessageW(search.found, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
}

TEST_F(Win32DialogLayer, DialogsOpenedInAModalWindowBelongToItAndLeaveItModal) {
  // The main window makes the common dialogs; the subset editor, modal over it, opens them.
  RecordingDialog main(res::IDD_RUNEFACE_DIALOG);
  main.CreateModeless();
  main.ShowWindow(true);
  const std::unique_ptr<CommonDialogs> dialogs = CreateSystemCommonDialogs(main);
  win32::SystemMessageBoxService messages;
  const std::vector<std::pair<const char*, std::function<void()>>> openings = {
      {"file dialog", [&] { dialogs->OpenFile(u"모든 파일 (*.*)|*.*||", {}); }},
      {"font dialog", [&] { dialogs->ChooseFont(nullptr); }},
      {"colour chooser", [&] { dialogs->ChooseColour(0); }},
      {"message box", [&] { messages.Show(u"서브셋은 한글자 이상이여야 합니다.", MB_OK); }},
  };
  for (const auto& [name, open] : openings) {
    SCOPED_TRACE(name);
    RecordingDialog editor(res::IDD_SUBSET, &main);
    OpenedDialog opened;
    bool mainEnabledAfter = true;
    bool editorEnabledAfter = false;
    // Shown first, as it is when the user clicks in it.
    editor.onInit = [](RecordingDialog& d) {
      d.ShowWindow(true);
      ::PostMessageW(d.Window(), WM_COMMAND, MAKEWPARAM(kActNow, 0), 0);
    };
    editor.onCommand = [&](RecordingDialog& d, int id) {
      if (id != kActNow) return;
      opened.ignoring = {main.Window(), d.Window()};
      g_opened = &opened;
      ::SetTimer(nullptr, 0, 50, &CloseWhatOpened);
      open();
      g_opened = nullptr;
      mainEnabledAfter = ::IsWindowEnabled(main.Window()) != FALSE;
      editorEnabledAfter = ::IsWindowEnabled(d.Window()) != FALSE && d.IsWindowVisible();
      EXPECT_EQ(opened.owner, d.Window());
      d.EndDialog(IDOK);
    };
    EXPECT_EQ(editor.DoModal(), IDOK);
    EXPECT_TRUE(opened.closed);
    // Closed, the dialog enabled the editor again and left the main window waiting behind it.
    EXPECT_FALSE(mainEnabledAfter);
    EXPECT_TRUE(editorEnabledAfter);
    EXPECT_TRUE(::IsWindowEnabled(main.Window()));
  }
}

// What of a control's text does not fit it: the text measured in the control's own font, its
// lines broken as the control breaks them, against the control's client area. Empty when it fits.
std::string Overflow(HWND control) {
  const std::wstring text = TextOf(control);
  if (text.empty()) return {};
  RECT client{};
  ::GetClientRect(control, &client);
  const LONG_PTR style = ::GetWindowLongPtrW(control, GWL_STYLE);
  const LONG_PTR type = style & SS_TYPEMASK;
  const bool wraps = ClassOf(control) == L"Static" && (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) &&
                     (style & (SS_CENTERIMAGE | SS_ELLIPSISMASK)) == 0;
  const HDC dc = ::GetDC(control);
  const auto font = reinterpret_cast<HGDIOBJ>(::SendMessageW(control, WM_GETFONT, 0, 0));
  const HGDIOBJ before = font != nullptr ? ::SelectObject(dc, font) : nullptr;
  RECT bounds{0, 0, wraps ? client.right : 0, 0};
  ::DrawTextW(dc, text.c_str(), -1, &bounds, DT_CALCRECT | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
  if (before != nullptr) ::SelectObject(dc, before);
  ::ReleaseDC(control, dc);
  if (bounds.right <= client.right && (!wraps || bounds.bottom <= client.bottom)) return {};
  return std::to_string(bounds.right) + " x " + std::to_string(bounds.bottom) + " in " + std::to_string(client.right) + " x " +
         std::to_string(client.bottom);
}

// Every text that a window's buttons and static controls show, checked (an icon's static holds
// the icon's name, a frame shows nothing).
void ExpectTextsFit(HWND window, const char* what) {
  for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const std::wstring kind = ClassOf(child);
    const LONG_PTR type = ::GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK;
    const bool showsText = kind == L"Button" || (kind == L"Static" && (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT ||
                                                                       type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP));
    // An icon button and a label that only names the control after it show no text.
    const bool icon = kind == L"Button" && (::GetWindowLongPtrW(child, GWL_STYLE) & BS_ICON) != 0;
    if (!showsText || icon || ::GetDlgCtrlID(child) == win32::kNameLabelId) continue;
    const std::string overflow = Overflow(child);
    EXPECT_TRUE(overflow.empty()) << what << ", control " << ::GetDlgCtrlID(child) << ": " << overflow;
  }
}

// At the DPI that the prefix sets (scripts/check-windows-gui runs this at 96, 144 and 192): every
// window's texts fit their controls, those that the program places in pixels too.
TEST_F(Win32DialogLayer, EveryTextFitsItsControlAtTheSystemsDpi) {
  ASSERT_TRUE(kAwareOfEachMonitorsDpi);
  RecordingDialog main(res::IDD_RUNEFACE_DIALOG);
  main.CreateModeless();
  const int dpi = main.GetDpi();
  std::cout << "DPI " << dpi << std::endl;
  if (const char* expected = std::getenv("RUNEFACE_DPI")) {
    EXPECT_EQ(dpi, std::atoi(expected));
  }
  EXPECT_EQ(main.ScalePixels(100), dpi * 100 / 96);
  for (const dlg::DialogTemplate& layout : res::DialogTemplates()) {
    RecordingDialog dialog(layout.id);
    dialog.CreateModeless();
    ExpectTextsFit(dialog.Window(), std::to_string(layout.id).c_str());
  }

  // The colour popup as the program shows it too, its controls placed anew in pixels under the swatch.
  GlyphColours colours;
  const std::unique_ptr<CommonDialogs> dialogs = CreateSystemCommonDialogs(main);
  win32::SystemMessageBoxService messages;
  const std::filesystem::path folder;
  bool firstPaletteFile = true;
  CColorDlg popup(CColorDlg::Context{colours,
                                     *dialogs,
                                     messages,
                                     folder,
                                     firstPaletteFile,
                                     [] {
                                       return gdi::RECT{20, 20, 120, 40};
                                     },
                                     {},
                                     {}},
                  &main);
  popup.CreateModeless();
  popup.ShowPopup();
  ExpectTextsFit(popup.Backend().Window(), "colour popup");
  popup.ShowWindow(false);

  // The status bar's state word in its part.
  CRFStatusBarCtrl bar;
  ASSERT_TRUE(bar.Create(main, res::IDC_STATUS_BAR));
  bar.SetupParts(res::IDC_STATUS_PROGRESS);
  const HWND barWindow = main.Backend().Item(res::IDC_STATUS_BAR);
  const HDC dc = ::GetDC(barWindow);
  const HGDIOBJ before = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(barWindow, WM_GETFONT, 0, 0)));
  SIZE state{};
  ::GetTextExtentPoint32W(dc, L"진행중", 3, &state);
  ::SelectObject(dc, before);
  ::ReleaseDC(barWindow, dc);
  const gdi::RECT part = bar.GetRect(1);
  EXPECT_LE(state.cx, part.right - part.left) << "the state word in the status bar";
  const gdi::RECT progress = main.GetDlgItemRect(res::IDC_STATUS_PROGRESS);
  EXPECT_EQ(progress.right - progress.left, bar.GetRect(2).right - bar.GetRect(2).left);
}

// The font dialog turns pixels into points with the window's DPI (rounded, as it shows them).
// At every DPI it shows for each entry of the size list the entry's points (12 px as 9 pt), and a
// size chosen in points comes back as an entry that shows them (9 pt as 12 px, 11 pt within the
// list's 27 px).
TEST(FontDialogSizes, AtEveryDpiAsTheSizeListShowsThem) {
  const auto shownPoints = [](LONG height, int dpi) { return ::MulDiv(-height, 72, dpi); };
  for (const int dpi : {96, 120, 144, 192}) {
    SCOPED_TRACE(dpi);
    for (int pixels = 5; pixels <= 27; ++pixels) {
      const LONG handed = win32::FontHeightForDialog(-pixels, dpi);
      EXPECT_EQ(shownPoints(handed, dpi), dlg::PointsOfPixelSize(pixels)) << pixels << " px";
      const LONG back = win32::FontHeightFromDialog(shownPoints(handed, dpi) * 10);
      EXPECT_EQ(dlg::PointsOfPixelSize(-back), dlg::PointsOfPixelSize(pixels)) << pixels << " px";
    }
    EXPECT_EQ(win32::FontPixelsFromDialog(win32::FontPixelsForDialog(-7, dpi), dpi), -7);  // a width
  }
  EXPECT_EQ(win32::FontHeightFromDialog(90), -12);
  EXPECT_EQ(win32::FontHeightFromDialog(110), -14);
  EXPECT_EQ(win32::FontHeightFromDialog(200), -27);
  EXPECT_EQ(win32::FontHeightFromDialog(180), -24);  // of the two entries of 18 pt, the first
  EXPECT_EQ(win32::FontHeightForDialog(-12, 144), -18);
}

TEST_F(Win32DialogLayer, StatusBarKeepsItsFirstTextThroughTheLayoutAndTheProgressWraps) {
  RecordingDialog dialog(res::IDD_RUNEFACE_DIALOG);
  dialog.CreateModeless();
  CStatusBarCtrl bar;
  ASSERT_TRUE(bar.Create(dialog, res::IDC_STATUS_BAR));
  EXPECT_FALSE(bar.Create(dialog, res::IDC_STATUS_BAR));
  ASSERT_TRUE(bar.SetText(0, u"demo"));
  const int right = bar.GetClientRect().right;
  EXPECT_EQ(right, dialog.GetClientRect().right);
  const int edges[] = {right - 160, right - 100, right};
  ASSERT_TRUE(bar.SetParts(edges));
  EXPECT_EQ(bar.GetParts(), 3);
  EXPECT_EQ(bar.GetText(0), u"demo");
  // The system's part rectangles leave out the part's border.
  const gdi::RECT middle = bar.GetRect(1);
  EXPECT_GE(middle.left, right - 160);
  EXPECT_LE(middle.left, right - 160 + 3);
  EXPECT_LE(middle.right, right - 100);
  EXPECT_GE(middle.right, right - 100 - 3);
  EXPECT_EQ(bar.GetRect(3).right, 0);

  CProgressCtrl progress;
  ASSERT_TRUE(progress.Create(dialog, res::IDC_STATUS_PROGRESS, bar.GetRect(2), res::IDC_STATUS_BAR));
  EXPECT_EQ(::GetParent(dialog.Backend().Item(res::IDC_STATUS_PROGRESS)), dialog.Backend().Item(res::IDC_STATUS_BAR));
  progress.SetRange(0, 100);
  EXPECT_EQ(progress.GetLower(), 0);
  EXPECT_EQ(progress.GetUpper(), 100);
  EXPECT_EQ(progress.GetStep(), 10);
  progress.SetPos(95);
  progress.StepIt();
  EXPECT_EQ(progress.GetPos(), 5);
}

}  // namespace
}  // namespace rf
