#include "platform/dialog/qt/qt_common_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

#include <algorithm>
#include <cmath>

#include "platform/dialog/system_dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/dialog/qt/dialog_impl.h"
#include "platform/dialog/qt/qt_text.h"

namespace rf {

namespace {

constexpr double kScreenDpi = 96.0;

}  // namespace

QStringList QtNameFilters(std::u16string_view filter) {
  const QStringList parts = ToQString(filter).split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
    for (auto& pattern : patterns) {
      if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");
    }
    filters.append(QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(u' ')));
  }
  return filters;
}

std::optional<std::filesystem::path> QtCommonDialogs::AskForFile(QFileDialog& dialog, std::u16string_view filter,
                                                                 const std::filesystem::path& initialFolder) {
  // The list of filters shows each label as written; the patterns that Qt matches stay hidden.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters(QtNameFilters(filter));
  if (!initialFolder.empty()) {
    dialog.setDirectory(QString::fromStdString(initialFolder.string()));
  } else if (!lastFolder_.isEmpty()) {
    dialog.setDirectory(lastFolder_);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString chosen = dialog.selectedFiles().front();
  // The chosen file's own folder: a full path typed into the name box leaves the dialog's folder behind.
  lastFolder_ = QFileInfo(chosen).absolutePath();
  return std::filesystem::path(chosen.toStdString());
}

std::optional<std::filesystem::path> QtCommonDialogs::OpenFile(std::u16string_view filter,
                                                               const std::filesystem::path& initialFolder) {
  QFileDialog dialog(parent_);
  dialog.setFileMode(QFileDialog::ExistingFile);
  return AskForFile(dialog, filter, initialFolder);
}

std::optional<std::filesystem::path> QtCommonDialogs::SaveFile(std::u16string_view filter,
                                                               const std::filesystem::path& initialFolder,
                                                               std::u16string_view defaultExtension) {
  QFileDialog dialog(parent_);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(ToQString(defaultExtension));
  return AskForFile(dialog, filter, initialFolder);
}

namespace {

// The font dialog opens on the Korean writing system, as on a Korean system: the families that
// draw Hangul, and a Hangul sample. Its writing-system list is its only drop-down list, in the
// order of QFontDatabase::WritingSystem.
void ShowKoreanWritingSystem(QFontDialog& dialog) {
  const QList<QComboBox*> lists = dialog.findChildren<QComboBox*>();
  if (lists.size() != 1) return;
  QComboBox* const writingSystems = lists.front();
  const int korean = static_cast<int>(QFontDatabase::Korean);
  if (writingSystems->itemText(korean) != QFontDatabase::writingSystemName(QFontDatabase::Korean)) return;
  writingSystems->setCurrentIndex(korean);
  emit writingSystems->activated(korean);  // the dialog filters its families on this signal
}

// The dialog lists installed families under their own names, not under the Windows names that
// the drawing layer maps to them ("굴림" is drawn by NanumGothic here): the current font opens
// as the family that draws it, named as the dialog names it.
QString DialogFamilyOf(const gdi::LOGFONTW& logFont, const std::u16string& face) {
  const gdi::FontHandle font = gdi::CreateFontIndirectW(logFont);
  if (!font) return ToQString(face);
  return QFontInfo(QFont(ToQString(gdi::ActualFamilyOf(*font)))).family();
}

// The style of `family` nearest to a weight and slant. The dialog finds a font's style in the
// family's list by name, and the name Qt gives a weight is in the program's language ("일반"),
// which no family's own style names ("Regular", "Bold") match: unhelped, it takes the first.
QString NearestStyle(const QString& family, int weight, bool italic) {
  QString nearest;
  int nearestDistance = 0;
  for (const QString& style : QFontDatabase::styles(family)) {
    // A slant that differs counts for more than any difference of weight.
    const int distance = std::abs(QFontDatabase::weight(family, style) - weight) +
                         (QFontDatabase::italic(family, style) != italic ? 1000 : 0);
    if (nearest.isEmpty() || distance < nearestDistance) {
      nearest = style;
      nearestDistance = distance;
    }
  }
  return nearest;
}

}  // namespace

std::optional<gdi::LOGFONTW> QtCommonDialogs::ChooseFont(const gdi::LOGFONTW* initial) {
  QFont start;
  if (initial != nullptr) {
    const QString family = DialogFamilyOf(*initial, gdi::FaceNameOf(*initial));
    const int weight = initial->lfWeight == 0 ? QFont::Normal : std::clamp<int>(initial->lfWeight, 1, 1000);
    start.setFamily(family);
    if (initial->lfHeight != 0) start.setPointSizeF(std::abs(initial->lfHeight) * 72.0 / kScreenDpi);
    start.setWeight(static_cast<QFont::Weight>(weight));
    start.setItalic(initial->lfItalic != 0);
    start.setUnderline(initial->lfUnderline != 0);
    start.setStrikeOut(initial->lfStrikeOut != 0);
    if (const QString style = NearestStyle(family, weight, initial->lfItalic != 0); !style.isEmpty()) start.setStyleName(style);
  }
  QFontDialog dialog(start, parent_);
  ShowKoreanWritingSystem(dialog);
  const QFont opened = dialog.currentFont();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QFont font = dialog.selectedFont();

  gdi::LOGFONTW logFont;
  const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / kScreenDpi;
  logFont.lfHeight = -static_cast<gdi::LONG>(std::lround(points * kScreenDpi / 72.0));
  logFont.lfWeight = static_cast<gdi::LONG>(font.weight());
  logFont.lfItalic = font.italic() ? 1 : 0;
  logFont.lfUnderline = font.underline() ? 1 : 0;
  logFont.lfStrikeOut = font.strikeOut() ? 1 : 0;
  logFont.lfCharSet = DEFAULT_CHARSET;
  gdi::SetFaceName(logFont, ToU16(font.family()));
  if (initial != nullptr) {
    // What the user left as the dialog opened it stays as it was, also where the dialog shows it
    // only nearly: a Windows face name, a size between whole points, a weight or a slant that
    // the family has no face of.
    if (font.family() == opened.family()) gdi::SetFaceName(logFont, gdi::FaceNameOf(*initial));
    if (font.pointSize() == opened.pointSize()) logFont.lfHeight = initial->lfHeight;
    if (QFontDatabase::styleString(font) == QFontDatabase::styleString(opened)) {
      logFont.lfWeight = initial->lfWeight;
      logFont.lfItalic = initial->lfItalic;
    }
  }
  return logFont;
}

std::optional<gdi::COLORREF> QtCommonDialogs::ChooseColour(gdi::COLORREF initial) {
  // The 16 custom colours are Qt's own process-wide ones; they start black, as the system's do.
  static const bool customColoursCleared = [] {
    for (int i = 0; i < QColorDialog::customCount(); ++i) QColorDialog::setCustomColor(i, QColor(Qt::black));
    return true;
  }();
  (void)customColoursCleared;
  const QColor start(GetRValue(initial), GetGValue(initial), GetBValue(initial));
  const QColor chosen = QColorDialog::getColor(start, parent_);
  if (!chosen.isValid()) return std::nullopt;
  return static_cast<gdi::COLORREF>(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
}

std::unique_ptr<CommonDialogs> CreateSystemCommonDialogs(const CDialog& owner) {
  return std::make_unique<QtCommonDialogs>(owner.Backend().Window());
}

}  // namespace rf
