#pragma once
// The names of the system's that the program uses with the same meanings: message box flags and
// results, registry value types, the desktop's colours, notification codes, font weights and
// qualities, bitmap constants and the colour macros. They are the program's own, in rf::, on
// every system, so that neutral code needs no system header; platform/win32/windows_names_check.cpp
// holds them against <windows.h>. There they are macros: in a file that includes <windows.h> as
// well, before or after this one, each name stays the system's macro (with the same value), so
// they are used unqualified, from inside namespace rf.
#include <cstdint>

#pragma push_macro("MB_OK")
#pragma push_macro("MB_YESNO")
#pragma push_macro("MB_ICONERROR")
#pragma push_macro("MB_ICONQUESTION")
#pragma push_macro("MB_ICONWARNING")
#pragma push_macro("MB_ICONINFORMATION")
#pragma push_macro("MB_DEFBUTTON1")
#pragma push_macro("MB_DEFBUTTON2")
#pragma push_macro("IDOK")
#pragma push_macro("IDCANCEL")
#pragma push_macro("IDYES")
#pragma push_macro("IDNO")
#pragma push_macro("REG_NONE")
#pragma push_macro("REG_SZ")
#pragma push_macro("REG_EXPAND_SZ")
#pragma push_macro("REG_BINARY")
#pragma push_macro("REG_DWORD")
#pragma push_macro("REG_MULTI_SZ")
#pragma push_macro("REG_QWORD")
#pragma push_macro("COLOR_WINDOW")
#pragma push_macro("COLOR_WINDOWTEXT")
#pragma push_macro("COLOR_3DFACE")
#pragma push_macro("COLOR_3DSHADOW")
#pragma push_macro("COLOR_BTNTEXT")
#pragma push_macro("COLOR_3DHILIGHT")
#pragma push_macro("COLOR_3DDKSHADOW")
#pragma push_macro("COLOR_3DLIGHT")
#pragma push_macro("BN_CLICKED")
#pragma push_macro("STN_CLICKED")
#pragma push_macro("CBN_SELENDOK")
#pragma push_macro("UDN_DELTAPOS")
#pragma push_macro("LF_FACESIZE")
#pragma push_macro("DEFAULT_CHARSET")
#pragma push_macro("FW_NORMAL")
#pragma push_macro("FW_SEMIBOLD")
#pragma push_macro("FW_BOLD")
#pragma push_macro("DEFAULT_QUALITY")
#pragma push_macro("NONANTIALIASED_QUALITY")
#pragma push_macro("ANTIALIASED_QUALITY")
#pragma push_macro("CLEARTYPE_QUALITY")
#pragma push_macro("CLEARTYPE_NATURAL_QUALITY")
#pragma push_macro("BI_RGB")
#pragma push_macro("DIB_RGB_COLORS")
#pragma push_macro("SRCCOPY")
#pragma push_macro("CLR_INVALID")
#pragma push_macro("CLR_DEFAULT")
#pragma push_macro("RGB")
#pragma push_macro("GetRValue")
#pragma push_macro("GetGValue")
#pragma push_macro("GetBValue")
#undef MB_OK
#undef MB_YESNO
#undef MB_ICONERROR
#undef MB_ICONQUESTION
#undef MB_ICONWARNING
#undef MB_ICONINFORMATION
#undef MB_DEFBUTTON1
#undef MB_DEFBUTTON2
#undef IDOK
#undef IDCANCEL
#undef IDYES
#undef IDNO
#undef REG_NONE
#undef REG_SZ
#undef REG_EXPAND_SZ
#undef REG_BINARY
#undef REG_DWORD
#undef REG_MULTI_SZ
#undef REG_QWORD
#undef COLOR_WINDOW
#undef COLOR_WINDOWTEXT
#undef COLOR_3DFACE
#undef COLOR_3DSHADOW
#undef COLOR_BTNTEXT
#undef COLOR_3DHILIGHT
#undef COLOR_3DDKSHADOW
#undef COLOR_3DLIGHT
#undef BN_CLICKED
#undef STN_CLICKED
#undef CBN_SELENDOK
#undef UDN_DELTAPOS
#undef LF_FACESIZE
#undef DEFAULT_CHARSET
#undef FW_NORMAL
#undef FW_SEMIBOLD
#undef FW_BOLD
#undef DEFAULT_QUALITY
#undef NONANTIALIASED_QUALITY
#undef ANTIALIASED_QUALITY
#undef CLEARTYPE_QUALITY
#undef CLEARTYPE_NATURAL_QUALITY
#undef BI_RGB
#undef DIB_RGB_COLORS
#undef SRCCOPY
#undef CLR_INVALID
#undef CLR_DEFAULT
#undef RGB
#undef GetRValue
#undef GetGValue
#undef GetBValue

namespace rf {

// Message boxes.
enum MessageBoxFlags : unsigned {
  MB_OK = 0x0,
  MB_YESNO = 0x4,
  MB_ICONERROR = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
  MB_DEFBUTTON1 = 0x000,
  MB_DEFBUTTON2 = 0x100,
};

// What a dialog or message box ends with; IDOK and IDCANCEL are also the commands of the OK and
// Cancel buttons of the dialog templates.
enum DialogResult : int {
  IDOK = 1,
  IDCANCEL = 2,
  IDYES = 6,
  IDNO = 7,
};

// Registry value types.
enum RegType : std::uint32_t {
  REG_NONE = 0,
  REG_SZ = 1,
  REG_EXPAND_SZ = 2,
  REG_BINARY = 3,
  REG_DWORD = 4,
  REG_MULTI_SZ = 7,
  REG_QWORD = 11,
};

// The desktop's colours for window elements.
enum SystemColour : int {
  COLOR_WINDOW = 5,
  COLOR_WINDOWTEXT = 8,
  COLOR_3DFACE = 15,
  COLOR_3DSHADOW = 16,
  COLOR_BTNTEXT = 18,
  COLOR_3DHILIGHT = 20,
  COLOR_3DDKSHADOW = 21,
  COLOR_3DLIGHT = 22,
};

// Of WM_COMMAND: a click on a button or a notifying static, a confirmed choice in a list.
enum NotifyCode : int {
  BN_CLICKED = 0,
  STN_CLICKED = 0,
  CBN_SELENDOK = 9,
};

// Of WM_NOTIFY, whose codes are unsigned: an up-down control proposes a change.
inline constexpr unsigned UDN_DELTAPOS = 0U - 722;

// Fonts.
inline constexpr int LF_FACESIZE = 32;
inline constexpr std::uint8_t DEFAULT_CHARSET = 1;
inline constexpr std::int32_t FW_NORMAL = 400;
inline constexpr std::int32_t FW_SEMIBOLD = 600;
inline constexpr std::int32_t FW_BOLD = 700;
inline constexpr std::uint8_t DEFAULT_QUALITY = 0;
inline constexpr std::uint8_t NONANTIALIASED_QUALITY = 3;
inline constexpr std::uint8_t ANTIALIASED_QUALITY = 4;
inline constexpr std::uint8_t CLEARTYPE_QUALITY = 5;
inline constexpr std::uint8_t CLEARTYPE_NATURAL_QUALITY = 6;

// Bitmaps and block transfers.
inline constexpr std::uint32_t BI_RGB = 0;
inline constexpr unsigned DIB_RGB_COLORS = 0;
inline constexpr std::uint32_t SRCCOPY = 0x00CC0020;

// Colours, 0x00BBGGRR: none, and one left as the system draws it.
inline constexpr std::uint32_t CLR_INVALID = 0xFFFFFFFF;
inline constexpr std::uint32_t CLR_DEFAULT = 0xFF000000;

constexpr std::uint32_t RGB(unsigned r, unsigned g, unsigned b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
constexpr std::uint8_t GetRValue(std::uint32_t c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t GetGValue(std::uint32_t c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t GetBValue(std::uint32_t c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }

}  // namespace rf

#pragma pop_macro("MB_OK")
#pragma pop_macro("MB_YESNO")
#pragma pop_macro("MB_ICONERROR")
#pragma pop_macro("MB_ICONQUESTION")
#pragma pop_macro("MB_ICONWARNING")
#pragma pop_macro("MB_ICONINFORMATION")
#pragma pop_macro("MB_DEFBUTTON1")
#pragma pop_macro("MB_DEFBUTTON2")
#pragma pop_macro("IDOK")
#pragma pop_macro("IDCANCEL")
#pragma pop_macro("IDYES")
#pragma pop_macro("IDNO")
#pragma pop_macro("REG_NONE")
#pragma pop_macro("REG_SZ")
#pragma pop_macro("REG_EXPAND_SZ")
#pragma pop_macro("REG_BINARY")
#pragma pop_macro("REG_DWORD")
#pragma pop_macro("REG_MULTI_SZ")
#pragma pop_macro("REG_QWORD")
#pragma pop_macro("COLOR_WINDOW")
#pragma pop_macro("COLOR_WINDOWTEXT")
#pragma pop_macro("COLOR_3DFACE")
#pragma pop_macro("COLOR_3DSHADOW")
#pragma pop_macro("COLOR_BTNTEXT")
#pragma pop_macro("COLOR_3DHILIGHT")
#pragma pop_macro("COLOR_3DDKSHADOW")
#pragma pop_macro("COLOR_3DLIGHT")
#pragma pop_macro("BN_CLICKED")
#pragma pop_macro("STN_CLICKED")
#pragma pop_macro("CBN_SELENDOK")
#pragma pop_macro("UDN_DELTAPOS")
#pragma pop_macro("LF_FACESIZE")
#pragma pop_macro("DEFAULT_CHARSET")
#pragma pop_macro("FW_NORMAL")
#pragma pop_macro("FW_SEMIBOLD")
#pragma pop_macro("FW_BOLD")
#pragma pop_macro("DEFAULT_QUALITY")
#pragma pop_macro("NONANTIALIASED_QUALITY")
#pragma pop_macro("ANTIALIASED_QUALITY")
#pragma pop_macro("CLEARTYPE_QUALITY")
#pragma pop_macro("CLEARTYPE_NATURAL_QUALITY")
#pragma pop_macro("BI_RGB")
#pragma pop_macro("DIB_RGB_COLORS")
#pragma pop_macro("SRCCOPY")
#pragma pop_macro("CLR_INVALID")
#pragma pop_macro("CLR_DEFAULT")
#pragma pop_macro("RGB")
#pragma pop_macro("GetRValue")
#pragma pop_macro("GetGValue")
#pragma pop_macro("GetBValue")
