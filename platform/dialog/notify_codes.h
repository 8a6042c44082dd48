#pragma once
// Notification codes that the windows' command tables see, as the system numbers them. On
// Windows they are the system's own macros (platform/windows_names.h), used unqualified.
#include "platform/windows_names.h"

#if RF_WINDOWS_NAMES_FROM_SYSTEM
#include <commctrl.h>
#else
namespace rf {

// Of WM_COMMAND: a click on a button or a notifying static, a confirmed choice in a list.
enum NotifyCode : int {
  BN_CLICKED = 0,
  STN_CLICKED = 0,
  CBN_SELENDOK = 9,
};

// Of WM_NOTIFY, whose codes are unsigned: an up-down control proposes a change.
inline constexpr unsigned UDN_DELTAPOS = 0U - 722;

}  // namespace rf
#endif
