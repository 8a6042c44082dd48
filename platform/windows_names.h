#pragma once
// The names that the system's <windows.h> defines as macros and that the program uses with the
// same meanings: message box flags and results, registry value types, font weights and
// qualities, bitmap constants and the colour macros. On Windows they come from <windows.h>, so
// that a file may include both it and the program's headers; elsewhere they are defined here.
// Either way they are used unqualified, from inside namespace rf: a macro cannot be qualified.
#include <cstdint>

#if defined(_WIN32)
#include <windows.h>
#define RF_WINDOWS_NAMES_FROM_SYSTEM 1
#else
#define RF_WINDOWS_NAMES_FROM_SYSTEM 0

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

// Colours, 0x00BBGGRR.
inline constexpr std::uint32_t CLR_INVALID = 0xFFFFFFFF;
constexpr std::uint32_t RGB(unsigned r, unsigned g, unsigned b) {
  return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
constexpr std::uint8_t GetRValue(std::uint32_t c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t GetGValue(std::uint32_t c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t GetBValue(std::uint32_t c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }

}  // namespace rf

#endif
