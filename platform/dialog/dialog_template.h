#pragma once
// What the dialog layer builds its windows from: each window's template, with every control's id,
// kind, text, position and size in dialog units, and the menu it carries. The program's own
// templates are data of res/, handed to each window as it is made.
#include <span>
#include <string_view>

namespace rf::dlg {

enum class ControlKind {
  GroupBox,
  Static,
  BlackFrame,
  WhiteFrame,
  Icon,
  Edit,
  PushButton,
  DefPushButton,
  PushLikeCheckBox,
  DropDownList,
  UpDown,
};

enum ControlStyle : unsigned {
  kPlain = 0,
  kSunken = 1 << 0,            // a sunken edge
  kEndEllipsis = 1 << 1,       // text too long ends with "..."
  kCentreVertically = 1 << 2,  // one line, vertically centred
  kNotify = 1 << 3,            // a static that reports clicks
  kMultiline = 1 << 4,
  kAutoHScroll = 1 << 5,
  kBorder = 1 << 6,
  kHorizontal = 1 << 7,  // up-down arrows pointing left and right
  kVScroll = 1 << 8,
  kWantReturn = 1 << 9,  // a multi-line edit that takes the Enter key for itself
  kCentreHorizontally = 1 << 10,
  kTabStop = 1 << 11,  // reached with Tab, though controls of its kind are not (a clickable
                       // static, which Space or Enter then clicks; an up-down control,
                       // which the arrow keys then step)
};

inline constexpr int kNoId = -1;

struct ControlTemplate {
  int id;
  ControlKind kind;
  std::u16string_view text;
  int x, y, cx, cy;
  unsigned style = kPlain;
  int icon = 0;  // icon resource for icons and icon buttons
  // What a screen reader calls the control where neither its own text nor the label just before
  // it says what it is for (an icon button, a swatch, a list or a box without a label of its own).
  std::u16string_view name = {};
};

enum MenuItemFlags : unsigned {
  kMenuPlain = 0,
  kMenuSeparator = 1 << 0,
  kMenuChecked = 1 << 1,
  kMenuPopup = 1 << 2,
};

struct MenuItem {
  std::u16string_view text;
  int command;
  unsigned flags = kMenuPlain;
  std::span<const MenuItem> items = {};  // of a popup
};

struct MenuTemplate {
  int id;
  std::span<const MenuItem> items;
};

enum DialogStyle : unsigned {
  kDialogPlain = 0,
  kMinimiseBox = 1 << 0,
  kCentre = 1 << 1,
  kAppWindow = 1 << 2,      // shown in the task bar
  kPopup = 1 << 3,          // a borderless popup window
  kCentreOnOwner = 1 << 4,  // centred on the window it belongs to, as a message box is
};

struct DialogTemplate {
  int id;
  std::u16string_view caption;
  int cx, cy;
  std::u16string_view fontFace;
  int pointSize;
  const MenuTemplate* menu;  // null for none
  unsigned style;
  std::span<const ControlTemplate> controls;
  // Items that the window adds to the system's window menu, after its own; where the desktop's
  // window menu takes none, the window has them elsewhere too (its own menu).
  std::span<const MenuItem> systemMenu = {};
};

}  // namespace rf::dlg
