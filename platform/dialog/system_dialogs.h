#pragma once
// The system's own open-file, font and colour dialogs, opened over a window.
#include <memory>

#include "platform/common_dialogs.h"

namespace rf {

class CDialog;

// The dialogs open over `owner`'s window; they remember where the last file was chosen.
std::unique_ptr<CommonDialogs> CreateSystemCommonDialogs(const CDialog& owner);

}  // namespace rf
