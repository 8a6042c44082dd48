#pragma once
// The open-file and font dialogs that font choice needs; the windows show real ones, tests
// script them.
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/gdi/gdi_types.h"

namespace rf {

class FontDialogs {
 public:
  virtual ~FontDialogs() = default;
  // An open-file dialog for an existing file. `filter` holds label and pattern pairs separated
  // by "|"; `initialFolder` empty means where the platform chooses. Nothing when cancelled.
  virtual std::optional<std::filesystem::path> OpenFile(std::u16string_view filter,
                                                         const std::filesystem::path& initialFolder) = 0;
  // The font dialog for screen fonts with effects, starting from `initial` when given.
  virtual std::optional<gdi::LOGFONTW> ChooseFont(const gdi::LOGFONTW* initial) = 0;
};

}  // namespace rf
