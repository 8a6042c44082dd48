// Every window's texts fit their controls, at whatever scale factor the test runs under
// (ctest runs it at 1, 1.5 and 2 with QT_SCALE_FACTOR): each window of res/, as the program fills it.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "platform/dialog/qt/widget_access.h"
#include "font/font_settings.h"
#include "res/resource_ids.h"
#include "res/dialog_templates.h"
#include "support/demo_session.h"
#include "support/wait_for_window.h"
#include "ui/about_dlg.h"
#include "ui/colour_dlg.h"
#include "ui/effects_dlg.h"
#include "ui/runeface_dlg.h"
#include "ui/subset_dlg.h"
#include "ui/user_dlg.h"

namespace rf {

namespace {

QString SizeText(const QSize& text, const QRect& room) {
  return QStringLiteral("%1x%2 in %3x%4").arg(text.width()).arg(text.height()).arg(room.width()).arg(room.height());
}

// What of a control's text does not fit the room the style gives it; empty when it fits.
QString Overflow(const QWidget& widget) {
  const QFontMetrics metrics = widget.fontMetrics();
  if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
    if (button->text().isEmpty()) return {};
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    QSize text = metrics.size(Qt::TextShowMnemonic, button->text());
    // An icon stands left of the text, four pixels apart, as the style draws it.
    if (!button->icon().isNull()) text.rwidth() += button->iconSize().width() + 4;
    return text.width() <= room.width() && text.height() <= room.height() ? QString() : SizeText(text, room);
  }
  if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) {
    if (box->title().isEmpty()) return {};
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    // The style starts the title where it likes; from there the title must stay inside the frame.
    const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const QRect text(title.topLeft(), metrics.size(Qt::TextShowMnemonic, box->title()));
    return box->rect().contains(text) ? QString() : SizeText(text.size(), box->rect());
  }
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    if (label->text().isEmpty()) return {};
    const QRect room = label->contentsRect();
    const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
    const QSize text = metrics.boundingRect(QRect(0, 0, room.width(), 100000), flags, label->text()).size();
    return text.width() <= room.width() && text.height() <= room.height() ? QString() : SizeText(text, room);
  }
  return {};
}

// Adds to `faults` every control of the window whose text does not fit. The checks run inside
// the main window's modal loop, where a failed QVERIFY would leave the loop running.
void CheckTextsFit(const CDialog& dialog, const QString& what, QStringList& faults) {
  const QWidget* client = qt::ClientOf(dialog);
  const QList<QWidget*> controls = client != nullptr ? client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)
                                                     : QList<QWidget*>();
  if (controls.isEmpty()) faults << what + QStringLiteral(": no controls");
  for (const QWidget* control : controls) {
    const QString overflow = Overflow(*control);
    if (overflow.isEmpty()) continue;
    const QString text = control->property("text").isValid() ? control->property("text").toString()
                                                             : control->property("title").toString();
    faults << QStringLiteral("%1, %2 \"%3\": %4").arg(what, QLatin1String(control->metaObject()->className()), text, overflow);
  }
}

}  // namespace

class TextFitTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test::DemoSession> s_;
  std::unique_ptr<CRunefaceDlg> window_;

  // The window of `layout` as the program fills it; a window that the program fills no
  // further than its template is checked as built from it.
  void CheckWindow(const dlg::DialogTemplate& layout, QStringList& faults) {
    const QString what =
        QStringLiteral("window %1 \"%2\"").arg(layout.id).arg(QString::fromStdU16String(std::u16string(layout.caption)));
    switch (layout.id) {
      case res::IDD_RUNEFACE_DIALOG:
        CheckTextsFit(*window_, what, faults);
        // The widest values beside the spins: the widest character width, a spacing far below zero.
        window_->Glyphs()->font.SetCharWidth(kLargestCharWidth);
        window_->Glyphs()->font.SetLetterSpacing(-999);
        CheckTextsFit(*window_, what + QStringLiteral(", widest values"), faults);
        return;
      case res::IDD_USER: {
        CUserDlg account(*s_->state, s_->messages, nullptr, window_.get());
        account.PrefillLastUser = true;
        account.CreateModeless();
        CheckTextsFit(account, what, faults);
        return;
      }
      case res::IDD_SUBSET: {
        CSubsetDlg editor(*window_->Glyphs()->Set(), s_->dialogs, s_->messages, s_->state->ProgramFolder, window_.get());
        editor.CreateModeless();
        CheckTextsFit(editor, what, faults);
        return;
      }
      case res::IDD_COLOR:
        // Its controls are placed where it shows, under the swatch.
        window_->SendCommand(res::IDC_COLOUR_SWATCH, STN_CLICKED);
        if (!window_->ColourPopup()->IsWindowVisible()) faults << what + QStringLiteral(": not shown");
        CheckTextsFit(*window_->ColourPopup(), what, faults);
        window_->ColourPopup()->ShowWindow(false);
        return;
      case res::IDD_ABOUTBOX: {
        CAboutDlg about(
            s_->shell, s_->messages, [] {}, window_.get());
        about.CreateModeless();
        CheckTextsFit(about, what, faults);
        return;
      }
      case res::IDD_EFFECTS: {
        CEffectsDlg effects(window_->Glyphs()->effects, s_->dialogs, {}, window_.get());
        effects.CreateModeless();
        CheckTextsFit(effects, what, faults);
        return;
      }
      default: {
        CDialog dialog(layout, window_.get());
        dialog.CreateModeless();
        CheckTextsFit(dialog, what, faults);
      }
    }
  }

 private slots:
  void init() {
    s_ = std::make_unique<test::DemoSession>();
    QVERIFY2(s_->made, s_->error.c_str());
    window_ = std::make_unique<CRunefaceDlg>(MainWindowServices{*s_->state, s_->messages, s_->shell, nullptr, &s_->dialogs});
    test::WhenActiveModal<CUserDlg>(*window_, [](CUserDlg& dialog) { dialog.SendCommand(IDOK); });
    QTimer::singleShot(test::kWatchdogDelay, qt::WindowOf(*window_), [window = window_.get()] { window->EndDialog(IDCANCEL); });
  }

  void cleanup() { window_.reset(); }

  void everyWindowsTextsFitTheirControls() {
    bool checked = false;
    QStringList faults;
    // The windows are scaled indeed.
    QCOMPARE(qt::WindowOf(*window_)->devicePixelRatioF(),
             qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
    test::WhenActiveModal(*window_, [this, &checked, &faults] {
      for (const dlg::DialogTemplate& layout : res::DialogTemplates()) CheckWindow(layout, faults);
      checked = true;
      window_->SendCommand(IDOK);
    });
    window_->DoModal();
    QVERIFY(checked);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
  }
};

}  // namespace rf

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  rf::TextFitTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "text_fit_test.moc"
