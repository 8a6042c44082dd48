#pragma once
// The common dialogs of the windows, on Qt's dialogs.
#include <QString>
#include <QStringList>

#include "platform/common_dialogs.h"

class QFileDialog;
class QWidget;

namespace rf {

class QtCommonDialogs final : public CommonDialogs {
 public:
  explicit QtCommonDialogs(QWidget* parent) : parent_(parent) {}

  std::optional<std::filesystem::path> OpenFile(std::u16string_view filter, const std::filesystem::path& initialFolder) override;
  std::optional<std::filesystem::path> SaveFile(std::u16string_view filter, const std::filesystem::path& initialFolder,
                                                std::u16string_view defaultExtension) override;
  std::optional<gdi::LOGFONTW> ChooseFont(const gdi::LOGFONTW* initial) override;
  std::optional<gdi::COLORREF> ChooseColour(gdi::COLORREF initial) override;

 private:
  // Shows `dialog` with the filters and the folder, and keeps the chosen file's folder.
  std::optional<std::filesystem::path> AskForFile(QFileDialog& dialog, std::u16string_view filter,
                                                  const std::filesystem::path& initialFolder);
  QWidget* parent_;
  QString lastFolder_;  // where a dialog without a folder of its own opens
};

// "label|pattern|label|pattern||" as Qt's name filters: each label as written, then the patterns
// that Qt matches in parentheses, "*.*" meaning every file.
QStringList QtNameFilters(std::u16string_view filter);

}  // namespace rf
