#pragma once
// Numbers of the dialog templates, menus, icons, controls and commands. They are the contract
// between the templates below and the windows' command tables.

#include "platform/windows_names.h"

namespace rf::res {

// Dialog templates
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_RUNEFACE_DIALOG = 102;
inline constexpr int IDD_USER = 129;
inline constexpr int IDD_COLOR = 136;
inline constexpr int IDD_SUBSET = 149;
inline constexpr int IDD_EFFECTS = 150;
inline constexpr int IDD_FALLBACK_FACE = 160;

// Menus and icons
inline constexpr int IDR_MAINMENU = 109;
inline constexpr int IDR_MAINFRAME = 128;  // the application icon
inline constexpr int IDI_BOLD = 144;
inline constexpr int IDI_ITALIC = 145;

// The standard dialog commands are IDOK and IDCANCEL (platform/windows_names.h).

// Main window controls
inline constexpr int IDC_LOAD_FONT_FILE = 1001;
inline constexpr int IDC_CHOOSE_FONT = 1002;
inline constexpr int IDC_EDIT_SUBSET = 1003;
inline constexpr int IDC_APPLY = 1004;
inline constexpr int IDC_PREVIEW = 1005;
inline constexpr int IDC_BOLD = 1006;
inline constexpr int IDC_FONT_SIZE = 1007;
inline constexpr int IDC_FACE_NAME = 1008;
inline constexpr int IDC_ITALIC = 1009;
inline constexpr int IDC_PREVIEW_TEXT = 1010;
inline constexpr int IDC_SMOOTHING = 1011;
inline constexpr int IDC_REMOVE = 1012;
inline constexpr int IDC_SHOW_PREVIEW = 1013;
inline constexpr int IDC_LETTER_SPACING = 1014;
inline constexpr int IDC_CHAR_WIDTH = 1015;
inline constexpr int IDC_RESET_FONT = 1016;
inline constexpr int IDC_COLOUR_SWATCH = 1017;
// The letter spacing and the character width as the font has them, beside their spins
inline constexpr int IDC_LETTER_SPACING_VALUE = 1023;
inline constexpr int IDC_CHAR_WIDTH_VALUE = 1024;

// Account dialog
inline constexpr int IDC_USER_ID = 1009;

// Colour palette
inline constexpr int IDC_PALETTE_LOAD = 1018;
inline constexpr int IDC_PALETTE_CHOOSE = 1019;
inline constexpr int IDC_PALETTE_SWATCHES = 1022;

// Subset editor
inline constexpr int IDC_SUBSET_RESET = 1016;
inline constexpr int IDC_SUBSET_LOAD = 1017;
inline constexpr int IDC_SUBSET_TEXT = 1028;
inline constexpr int IDC_SUBSET_ADD_TEXT = 1029;  // the characters that 추가 adds
inline constexpr int IDC_SUBSET_ADD = 1030;

// Effects dialog
inline constexpr int IDC_OUTLINE_WIDTH = 1040;
inline constexpr int IDC_OUTLINE_SWATCH = 1041;
inline constexpr int IDC_OUTLINE_COLOUR = 1042;
inline constexpr int IDC_SHADOW_WIDTH = 1043;
inline constexpr int IDC_SHADOW_SWATCH = 1044;
inline constexpr int IDC_SHADOW_COLOUR = 1045;
inline constexpr int IDC_EFFECTS_RESET = 1046;

// Fallback face dialog
inline constexpr int IDC_FALLBACK_FACE = 1050;

// About box
inline constexpr int IDC_VERSION = 1027;
inline constexpr int IDC_HOMEPAGE = 1032;
inline constexpr int IDC_EMAIL = 1033;
inline constexpr int IDC_CREDITS = 1034;

// Controls that the main window makes itself: the status bar and the progress bar in it
inline constexpr int IDC_STATUS_BAR = 59393;
inline constexpr int IDC_STATUS_PROGRESS = 59394;

// Menu commands
inline constexpr int IDM_ABOUTBOX = 16;
inline constexpr int ID_HELP_ONLINE = 32772;
inline constexpr int ID_HELP_HOMEPAGE = 32773;
inline constexpr int ID_OPTION_EXCLUDE_SLASH = 32775;
inline constexpr int ID_FILE_CHANGE_USER = 32782;
inline constexpr int ID_OPTION_EFFECTS = 32790;
inline constexpr int ID_OPTION_FALLBACK_FACE = 32795;
inline constexpr int ID_FILE_LOAD_STYLE = 32801;
inline constexpr int ID_FILE_SAVE_STYLE = 32802;

}  // namespace rf::res
