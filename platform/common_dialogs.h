#pragma once
// The system's common dialogs: open-file, save-file, font and colour. The windows show real ones, the
// command line answers from its options, tests script them.
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/gdi/gdi_types.h"

namespace rf {

class CommonDialogs {
 public:
  virtual ~CommonDialogs() = default;
  // An open-file dialog for an existing file. `filter` holds label and pattern pairs separated
  // by "|"; `initialFolder` empty means where the platform chooses. Nothing when cancelled.
  virtual std::optional<std::filesystem::path> OpenFile(std::u16string_view filter,
                                                        const std::filesystem::path& initialFolder) = 0;
  // A save-file dialog, which asks before an existing file is replaced; `defaultExtension`
  // (without the dot) is added to a name typed without one. Nothing when cancelled.
  virtual std::optional<std::filesystem::path> SaveFile(std::u16string_view filter, const std::filesystem::path& initialFolder,
                                                        std::u16string_view defaultExtension) = 0;
  // The font dialog for screen fonts with effects, starting from `initial` when given.
  virtual std::optional<gdi::LOGFONTW> ChooseFont(const gdi::LOGFONTW* initial) = 0;
  // The colour chooser, opened on `initial` with the process-wide custom colours shown.
  virtual std::optional<gdi::COLORREF> ChooseColour(gdi::COLORREF initial) = 0;
};

}  // namespace rf
