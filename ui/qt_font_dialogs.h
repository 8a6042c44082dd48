#pragma once
// The open-file and font dialogs of the windows, on Qt's dialogs.
#include <QString>
#include <QStringList>

#include "font/font_dialogs.h"

class QWidget;

namespace rf {

class QtFontDialogs final : public FontDialogs {
 public:
  explicit QtFontDialogs(QWidget* parent) : parent_(parent) {}

  std::optional<std::filesystem::path> OpenFile(std::u16string_view filter, const std::filesystem::path& initialFolder) override;
  std::optional<gdi::LOGFONTW> ChooseFont(const gdi::LOGFONTW* initial) override;

 private:
  QWidget* parent_;
};

// "label|pattern|label|pattern||" as Qt's name filters; "*.*" means every file.
QStringList QtNameFilters(std::u16string_view filter);

}  // namespace rf
