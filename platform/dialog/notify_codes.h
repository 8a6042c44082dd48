#pragma once
// Notification codes that the windows' command tables see, as the system numbers them.

namespace rf {

enum NotifyCode : int {
  BN_CLICKED = 0,
  STN_CLICKED = 0,
  CBN_SELENDOK = 9,
  UDN_DELTAPOS = -722,
};

}  // namespace rf
