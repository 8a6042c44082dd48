/*
 * Holds the windows and menus as constant tables and looks a window up by its number. Control and
 * menu tables come first, because kDialogs at the end refers to them and doesn't copy them. The
 * numbers tie each entry to the code that handles it, and need to be distinct only within one
 * window. DialogTemplates gives the whole table and DialogTemplateOf one entry; both refer to
 * static data, which callers may keep for the life of the program.
 */
#include "res/dialog_templates.h"

#include <array>

#include "res/resource_ids.h"

namespace rf::res {

using namespace dlg;  // the template types, spelled as the data reads

namespace {

// The four numbers after the text are left, top, width and height: the first group spans 6 to 186,
// and the buttons to its right start at 191. The 0 before a closing text holds the icon's place,
// which IDI_BOLD and IDI_ITALIC fill. That closing text names controls whose own text is empty or
// only "Spin1". Entries with kNoId can't be told apart by number, so a control that code must
// reach needs its own.
constexpr ControlTemplate kMainControls[] = {
    {kNoId, ControlKind::GroupBox, u"글꼴", 6, 7, 180, 80},
    {IDC_FACE_NAME, ControlKind::Static, u"", 14, 22, 85, 13, kSunken | kEndEllipsis | kCentreVertically},
    {IDC_BOLD, ControlKind::PushLikeCheckBox, u"", 105, 21, 11, 14, kPlain, IDI_BOLD, u"굵게"},
    {IDC_ITALIC, ControlKind::PushLikeCheckBox, u"", 119, 21, 11, 14, kPlain, IDI_ITALIC, u"기울임"},
    {IDC_FONT_SIZE, ControlKind::DropDownList, u"", 134, 22, 44, 72, kPlain, 0, u"크기"},
    {kNoId, ControlKind::Static, u"색상:", 14, 47, 16, 8},
    {IDC_COLOUR_SWATCH, ControlKind::Static, u"", 33, 44, 67, 13, kSunken | kNotify | kCentreVertically | kTabStop, 0,
     u"글자 색상"},
    {kNoId, ControlKind::Static, u"다듬기:", 105, 46, 24, 10},
    {IDC_SMOOTHING, ControlKind::DropDownList, u"", 130, 44, 48, 72, kPlain, 0, u"다듬기"},
    {kNoId, ControlKind::Static, u"글자간격:", 14, 68, 30, 8},
    {IDC_LETTER_SPACING, ControlKind::UpDown, u"Spin1", 47, 66, 20, 11, kHorizontal | kTabStop, 0, u"글자간격"},
    {IDC_LETTER_SPACING_VALUE, ControlKind::Static, u"", 41, 78, 32, 8, kCentreHorizontally},
    {kNoId, ControlKind::Static, u"글자폭:", 84, 68, 23, 8},
    {IDC_CHAR_WIDTH, ControlKind::UpDown, u"Spin1", 110, 66, 20, 11, kHorizontal | kTabStop, 0, u"글자폭"},
    {IDC_CHAR_WIDTH_VALUE, ControlKind::Static, u"", 104, 78, 32, 8, kCentreHorizontally},
    {IDC_RESET_FONT, ControlKind::PushButton, u"초기화", 146, 64, 32, 16},
    {kNoId, ControlKind::GroupBox, u"미리보기", 6, 93, 180, 84},
    {IDC_PREVIEW, ControlKind::BlackFrame, u"", 13, 107, 165, 31},
    {IDC_PREVIEW_TEXT, ControlKind::Edit, u"", 13, 146, 130, 24, kBorder | kAutoHScroll, 0, u"미리보기 글"},
    {IDC_SHOW_PREVIEW, ControlKind::DefPushButton, u"보기(&S)", 147, 146, 32, 24},
    {IDC_LOAD_FONT_FILE, ControlKind::PushButton, u"글꼴파일 불러오기(&E)", 191, 11, 81, 22},
    {IDC_CHOOSE_FONT, ControlKind::PushButton, u"일반글꼴 불러오기(&N)", 191, 37, 81, 22},
    {IDC_EDIT_SUBSET, ControlKind::PushButton, u"서브셋 편집(&S)", 191, 63, 81, 22},
    {IDC_REMOVE, ControlKind::PushButton, u"삭제(&D)", 191, 129, 81, 22},
    {IDC_APPLY, ControlKind::PushButton, u"적용(&G)", 191, 154, 81, 22},
};

// IDC_USER_ID is 1009, as is IDC_ITALIC in the main window; the two never share a window, so a
// number has to be read together with the dialog it came from.
constexpr ControlTemplate kUserControls[] = {
    {kNoId, ControlKind::Static, u"Runeface입니다.\n네이트온 ID를 입력해주세요.", 10, 8, 150, 20},
    {kNoId, ControlKind::GroupBox, u"", 7, 30, 156, 30},
    {kNoId, ControlKind::Static, u"네이트온 ID", 14, 43, 42, 8},
    {IDC_USER_ID, ControlKind::Edit, u"", 58, 41, 98, 13, kBorder | kAutoHScroll},
    {IDOK, ControlKind::DefPushButton, u"확인", 113, 66, 50, 16},
};

// The homepage button sends IDC_HOMEPAGE (1032), while the Help menu's entry sends
// ID_HELP_HOMEPAGE (32773), so each needs its own handling.
constexpr ControlTemplate kAboutControls[] = {
    {kNoId, ControlKind::Icon, u"", 11, 10, 18, 17, kPlain, IDR_MAINFRAME},
    {kNoId, ControlKind::Static, u"Runeface", 37, 11, 96, 10},
    {IDC_VERSION, ControlKind::Static, u"Version", 37, 20, 68, 8},
    {kNoId, ControlKind::GroupBox, u"", 7, 36, 126, 71},
    // The credits come from the build's settings; the About box fills them in.
    {IDC_CREDITS, ControlKind::Static, u"", 15, 49, 99, 25},
    {IDC_HOMEPAGE, ControlKind::PushButton, u"홈페이지", 14, 82, 50, 14},
    {IDC_EMAIL, ControlKind::PushButton, u"이메일", 75, 82, 50, 14},
    {IDOK, ControlKind::DefPushButton, u"확인", 48, 114, 45, 19},
};

// The palette popup's controls are placed anew each time it shows.
constexpr ControlTemplate kColourControls[] = {
    {IDC_PALETTE_SWATCHES, ControlKind::WhiteFrame, u"", 3, 3, 129, 0},
    {IDC_PALETTE_LOAD, ControlKind::Static, u"불러오기...", 3, 10, 54, 15,
     kSunken | kNotify | kCentreVertically | kCentreHorizontally | kTabStop},
    {IDC_PALETTE_CHOOSE, ControlKind::Static, u"고르기...", 70, 10, 61, 15,
     kSunken | kNotify | kCentreVertically | kCentreHorizontally | kTabStop},
};

// IDC_SUBSET_RESET and IDC_SUBSET_LOAD are 1016 and 1017, the numbers of the main window's
// IDC_RESET_FONT and IDC_COLOUR_SWATCH, so they can't be handled in a table common to both
// windows. The right edge is 191 for the text box (7 + 184) and the last buttons (141 + 50), which
// leaves a margin of 7 in the width of 198.
constexpr ControlTemplate kSubsetControls[] = {
    {kNoId, ControlKind::Static, u"서브셋을 편집합니다. (초기값을 권장합니다)", 7, 7, 138, 10},
    {IDC_SUBSET_TEXT, ControlKind::Edit, u"", 7, 21, 184, 76, kMultiline | kBorder | kVScroll, 0, u"서브셋"},
    // The characters of the preview's text that the subset lacks, or any typed there: 추가 puts
    // them after the subset and confirms it.
    {kNoId, ControlKind::Static, u"추가할 글자:", 7, 106, 44, 8},
    {IDC_SUBSET_ADD_TEXT, ControlKind::Edit, u"", 52, 103, 86, 14, kBorder | kAutoHScroll, 0, u"추가할 글자"},
    {IDC_SUBSET_ADD, ControlKind::PushButton, u"추가", 141, 103, 50, 14},
    {IDC_SUBSET_RESET, ControlKind::PushButton, u"초기값(&I)", 7, 123, 50, 14},
    {IDC_SUBSET_LOAD, ControlKind::PushButton, u"불러오기(&L)...", 73, 123, 50, 14},
    {IDOK, ControlKind::DefPushButton, u"확인", 141, 123, 50, 14},
};

// The shadow group repeats the outline group 36 units lower (7 to 43, 19 to 55), so a change of
// layout in one belongs in the other. The swatches lack kNotify, unlike the main window's: they
// only show a colour, and the button beside each is what the user presses.
constexpr ControlTemplate kEffectsControls[] = {
    {kNoId, ControlKind::GroupBox, u"외곽선", 7, 7, 156, 31},
    {kNoId, ControlKind::Static, u"두께:", 14, 21, 20, 8},
    {IDC_OUTLINE_WIDTH, ControlKind::DropDownList, u"", 36, 19, 44, 60, kPlain, 0, u"외곽선 두께"},
    {IDC_OUTLINE_SWATCH, ControlKind::Static, u"", 86, 19, 20, 13, kSunken},
    {IDC_OUTLINE_COLOUR, ControlKind::PushButton, u"색상(&C)...", 110, 18, 46, 15},
    {kNoId, ControlKind::GroupBox, u"그림자", 7, 43, 156, 31},
    {kNoId, ControlKind::Static, u"거리:", 14, 57, 20, 8},
    {IDC_SHADOW_WIDTH, ControlKind::DropDownList, u"", 36, 55, 44, 60, kPlain, 0, u"그림자 거리"},
    {IDC_SHADOW_SWATCH, ControlKind::Static, u"", 86, 55, 20, 13, kSunken},
    {IDC_SHADOW_COLOUR, ControlKind::PushButton, u"색상(&O)...", 110, 54, 46, 15},
    {IDC_EFFECTS_RESET, ControlKind::PushButton, u"초기화(&R)", 7, 81, 46, 15},
    {IDOK, ControlKind::DefPushButton, u"확인", 73, 81, 44, 15},
    {IDCANCEL, ControlKind::PushButton, u"취소", 119, 81, 44, 15},
};

// The height of a drop-down list takes in its opened list: 19 + 120 reaches 139, far below the
// buttons and the dialog's own height of 62.
constexpr ControlTemplate kFallbackFaceControls[] = {
    {kNoId, ControlKind::Static, u"글꼴에 없는 문자를 그릴 글꼴:", 7, 7, 156, 8},
    {IDC_FALLBACK_FACE, ControlKind::DropDownList, u"", 7, 19, 156, 120, kPlain, 0, u"대체 글꼴"},
    {IDOK, ControlKind::DefPushButton, u"확인", 73, 40, 44, 15},
    {IDCANCEL, ControlKind::PushButton, u"취소", 119, 40, 44, 15},
};

// These send the same numbers as the two buttons of the main window, so one handler serves both.
constexpr MenuItem kFontLoadItems[] = {
    {u"글꼴 파일(&E)", IDC_LOAD_FONT_FILE},
    {u"일반 글꼴(&F)", IDC_CHOOSE_FONT},
};

// An entry that opens a submenu has command 0 and points to its items; a separator has neither
// text nor command. 끝내기 sends IDOK, which no button of the main window uses.
constexpr MenuItem kFileItems[] = {
    {u"글꼴 불러오기(&L)...", 0, kMenuPopup, kFontLoadItems},
    {u"서브셋 편집(&S)...", IDC_EDIT_SUBSET},
    {u"스타일 불러오기...", ID_FILE_LOAD_STYLE},
    {u"스타일 저장...", ID_FILE_SAVE_STYLE},
    {u"삭제(&D)", IDC_REMOVE},
    {u"", 0, kMenuSeparator},
    {u"사용자 변경(&U)", ID_FILE_CHANGE_USER},
    {u"끝내기(&X)", IDOK},
};

// kMenuChecked is only the state the menu starts with; the table is constant, so a later change of
// the tick has to be kept elsewhere.
constexpr MenuItem kOptionItems[] = {
    {u"/ 문자 제외하기(&U)", ID_OPTION_EXCLUDE_SLASH, kMenuChecked},
    {u"효과(&E)...", ID_OPTION_EFFECTS},
    {u"대체 글꼴(&F)...", ID_OPTION_FALLBACK_FACE},
};

// Shared by the Help menu and the system menu. Windows uses the low four bits of a system menu
// command itself and keeps 0xF000 and above for its own; 16 (0x10) stays clear of both.
constexpr MenuItem kAboutItem{u"정보(&A)...", IDM_ABOUTBOX};

constexpr MenuItem kHelpItems[] = {
    {u"홈페이지(&P)", ID_HELP_HOMEPAGE},
    {u"온라인 도움말(&O)", ID_HELP_ONLINE},
    {u"", 0, kMenuSeparator},
    kAboutItem,
};

// After the system's items and a separator.
constexpr MenuItem kMainSystemMenuItems[] = {kAboutItem};

// The menu bar from left to right; each entry only opens its list.
constexpr MenuItem kMainMenuItems[] = {
    {u"파일(&F)", 0, kMenuPopup, kFileItems},
    {u"옵션(&O)", 0, kMenuPopup, kOptionItems},
    {u"도움말(&H)", 0, kMenuPopup, kHelpItems},
};

// Needs static storage, since the main window's template keeps its address.
constexpr MenuTemplate kMainMenu{IDR_MAINMENU, kMainMenuItems};

// The array takes its length from the entries, so a new dialog needs only a line here. Just the
// main window has a menu and additions to the system menu; the others pass nullptr and leave the
// last field out. The palette is a popup without a title, and its height of 27 is only a starting
// value, as its controls are placed later.
constexpr std::array kDialogs = {
    DialogTemplate{IDD_RUNEFACE_DIALOG, u"Runeface", 279, 197, u"MS Shell Dlg", 9, &kMainMenu,
                   kMinimiseBox | kCentre | kAppWindow, kMainControls, kMainSystemMenuItems},
    DialogTemplate{IDD_USER, u"사용자", 170, 89, u"MS Shell Dlg", 9, nullptr, kCentre, kUserControls},
    DialogTemplate{IDD_ABOUTBOX, u"Runeface 정보", 141, 140, u"MS Shell Dlg", 9, nullptr, kCentre, kAboutControls},
    DialogTemplate{IDD_COLOR, u"", 138, 27, u"MS Shell Dlg", 9, nullptr, kPopup, kColourControls},
    DialogTemplate{IDD_SUBSET, u"서브셋 편집", 198, 144, u"MS Shell Dlg", 9, nullptr, kCentreOnOwner, kSubsetControls},
    DialogTemplate{IDD_EFFECTS, u"효과", 170, 103, u"MS Shell Dlg", 9, nullptr, kCentreOnOwner, kEffectsControls},
    DialogTemplate{IDD_FALLBACK_FACE, u"대체 글꼴", 170, 62, u"MS Shell Dlg", 9, nullptr, kCentreOnOwner, kFallbackFaceControls},
};

}  // namespace

// The empty template of DialogTemplateOf isn't among these.
std::span<const DialogTemplate> DialogTemplates() { return kDialogs; }

const DialogTemplate& DialogTemplateOf(int id) {
  // Static because it is returned by reference; a caller recognises it by its kNoId and its lack
  // of controls.
  static constexpr DialogTemplate kNone{kNoId, u"", 0, 0, u"MS Shell Dlg", 9, nullptr, kDialogPlain, {}};
  // The first match wins, so a second entry with the same number would never be found.
  for (const auto& dialog : kDialogs) {
    if (dialog.id == id) return dialog;
  }
  return kNone;
}

}  // namespace rf::res
