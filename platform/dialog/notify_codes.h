#pragma once
// Notification codes that the windows' command tables see, as the system numbers them: BN_CLICKED,
// STN_CLICKED and CBN_SELENDOK of WM_COMMAND, UDN_DELTAPOS of WM_NOTIFY (platform/windows_names.h),
// used unqualified.
#include "platform/windows_names.h"
