// The main window driven offscreen, where a check needs Qt's widgets: its start state, the style
// controls and their clamps, the preview, the desktop's handler, the palette popup and the About
// box's layout. What the dialog layer alone shows runs on both back ends (main_window_logic_test).
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSet>
#include <QUrl>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "catalogue/catalogue_file.h"
#include "platform/dialog/qt/controls.h"
#include "platform/dialog/qt/qt_shell.h"
#include "platform/dialog/qt/qt_text.h"
#include "platform/dialog/qt/widget_access.h"
#include "platform/text.h"
#include "res/resource_ids.h"
#include "support/demo_session.h"
#include "support/files.h"
#include "support/wait_for_window.h"
#include "ui/runeface_dlg.h"
#include "ui/about_dlg.h"
#include "ui/colour_dlg.h"
#include "ui/effects_dlg.h"
#include "ui/subset_dlg.h"
#include "ui/user_dlg.h"
#include "subset/default_subset.h"
#include "subset/subset_file.h"

namespace rf {

namespace fs = std::filesystem;

// Notes each widget that paints.
class PaintedWidgets : public QObject {
 public:
  // The pointers are only compared, not followed. A set is enough, as the test asks whether a
  // widget painted at all and not how often.
  QSet<const QObject*> widgets;

 protected:
  // The filter sees the event before the widget does. Returning false passes it on, so the watched
  // widget still paints; true would swallow the paint.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) widgets.insert(watched);
    return false;
  }
};

// Qt Test runs init before and cleanup after each test function and each data row, so every run
// has a session and a window of its own. Most tests first arm a callback and then call DoModal,
// whose loop runs it. A failed QVERIFY or QCOMPARE returns only from the function it stands in:
// inside a callback it skips the closing IDOK, and the timer set in init then ends the window.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // The window is built on the session's state, messages, shell and dialogs, so the session has to
  // outlive it. Members are destroyed in reverse order, which takes the window first; keep this
  // order of declaration.
  std::unique_ptr<test::DemoSession> s_;
  std::unique_ptr<CRunefaceDlg> window_;

  fs::path Emoticons() const { return s_->Account() / "Emoticons"; }
  // Does nothing unless RUNEFACE_SCREENSHOTS is set and not empty. The result of the save is
  // ignored, so a picture that cannot be written fails no test.
  void SaveScreenshot(const QString& name) const {
    const QString folder = qEnvironmentVariable("RUNEFACE_SCREENSHOTS");
    if (!folder.isEmpty()) qt::WindowOf(*window_)->grab().save(folder + u'/' + name + QStringLiteral(".png"));
  }
  QImage Preview() const { return qt::OwnerDrawnImage(*window_, res::IDC_PREVIEW); }
  FontState& Font() const { return window_->Glyphs()->font; }
  CComboBox Sizes() const { return CComboBox(*window_, res::IDC_FONT_SIZE); }
  // Needs a selected row. A height outside the list leaves the selection at -1, so a test of such
  // a height reads GetCurSel itself.
  QString SelectedSize() const { return ToQString(Sizes().GetLBText(Sizes().GetCurSel())); }
  UpDownControl* Spin(int id) const { return qt::ItemOf<UpDownControl>(*window_, id); }
  static QSize SizeOf(const gdi::RECT& rect) { return QSize(rect.right - rect.left, rect.bottom - rect.top); }
  // The list starts at 5 pixels and rises by one a row, so 12 pixels is row 7; valid arguments are
  // 5 to 27. Selecting the row and sending CBN_SELENDOK together stand for a user's choice.
  void ChooseSize(int pixels) {
    Sizes().SetCurSel(pixels - 5);
    window_->SendCommand(res::IDC_FONT_SIZE, CBN_SELENDOK);
  }

 private slots:
  void init() {
    s_ = std::make_unique<test::DemoSession>();
    // On a failure init returns with window_ still null, and Qt Test does not run the test
    // function.
    QVERIFY2(s_->made, s_->error.c_str());
    window_ = std::make_unique<CRunefaceDlg>(MainWindowServices{*s_->state, s_->messages, s_->shell, nullptr, &s_->dialogs});
    // The account dialog of start-up is confirmed with the prefilled id; the window then runs
    // until a test closes it.
    test::WhenActiveModal<CUserDlg>(*window_, [](CUserDlg& dialog) { dialog.SendCommand(IDOK); });
    // Never hang on a failed check: the window ends itself after a while.
    QTimer::singleShot(test::kWatchdogDelay, qt::WindowOf(*window_), [window = window_.get()] { window->EndDialog(IDCANCEL); });
  }

  // Destroys the window while its session is still there; the next init then replaces the session.
  // A test that has already reset window_ loses nothing, as resetting a null pointer does nothing.
  void cleanup() { window_.reset(); }

  void startState() {
    test::WhenActiveModal(*window_, [this] {
      QCOMPARE(ToQString(window_->GetDlgItemText(res::IDC_FACE_NAME)), QStringLiteral("굴림"));
      // The program's icon, rendered from its master at its largest size.
      QCOMPARE(qt::WindowOf(*window_)->windowIcon().actualSize(QSize(256, 256)), QSize(256, 256));
      // Rows 0 to 22 stand for 5 to 27 pixels, 23 sizes in all.
      QCOMPARE(Sizes().GetCount(), 23);
      QCOMPARE(ToQString(Sizes().GetLBText(0)), QStringLiteral("5 (4pt)"));
      QCOMPARE(ToQString(Sizes().GetLBText(19)), QStringLiteral("24 (18pt)"));
      // The points are not a plain rounding. At three quarters of a point to a pixel, 5 pixels are
      // 3.75 points and show as 4, while 25 pixels are 18.75 points and show as 18.
      QCOMPARE(ToQString(Sizes().GetLBText(20)), QStringLiteral("25 (18pt)"));
      QCOMPARE(ToQString(Sizes().GetLBText(22)), QStringLiteral("27 (20pt)"));
      QCOMPARE(SelectedSize(), QStringLiteral("12 (9pt)"));
      const CComboBox smoothing(*window_, res::IDC_SMOOTHING);
      QCOMPARE(smoothing.GetCount(), 5);
      QCOMPARE(ToQString(smoothing.GetLBText(smoothing.GetCurSel())), QStringLiteral("기본"));
      QVERIFY(!window_->IsDlgButtonChecked(res::IDC_BOLD));
      QVERIFY(!window_->IsDlgButtonChecked(res::IDC_ITALIC));
      QCOMPARE(ToQString(window_->StatusBar()->GetText(0)), QStringLiteral("demo"));
      QCOMPARE(ToQString(window_->StatusBar()->GetText(1)), QStringLiteral("준비"));
      QCOMPARE(ToQString(window_->GetDlgItemText(res::IDC_PREVIEW_TEXT)), ToQString(kDefaultPreviewText));
      QVERIFY(window_->Glyphs()->Set() != nullptr);
      QCOMPARE(window_->Glyphs()->Set()->Colours().size(), std::size_t{2906});
      // The preview shows ink in the start colour (255, 40, 138) somewhere.
      const QImage preview = Preview();
      QVERIFY(!preview.isNull());
      bool tinted = false;
      for (int y = 0; y < preview.height() && !tinted; ++y) {
        for (int x = 0; x < preview.width() && !tinted; ++x) {
          const QColor c = preview.pixelColor(x, y);
          // The limits are loose enough for smoothed edges: the start colour mixed half and half
          // with white is about (255, 147, 196) and still passes. White fails on its green, and
          // black and greys fail because their blue is not above their green.
          tinted = c.red() > 200 && c.green() < 150 && c.blue() > c.green();
        }
      }
      QVERIFY(tinted);
      window_->SendCommand(IDOK);
    });
    // The callback has to be armed before this call, which returns only when the window ends. IDOK
    // also tells that the callback reached its last line, since the watchdog ends the window with
    // IDCANCEL.
    QCOMPARE(window_->DoModal(), int{IDOK});
  }

  // Where the window forces a background, it forces the text colour that goes with it, and the B
  // and I buttons draw their letters in the button text's colour: a dark desktop palette (Fusion
  // with a dark scheme) leaves every text readable. With RUNEFACE_SCREENSHOTS set to a folder, the
  // window is pictured in the light and the dark palette there.
  void aDarkPaletteLeavesEveryTextReadable() {
    // The palette belongs to the whole application and would carry over into the tests that
    // follow, so the one in force is kept here to be put back.
    const QPalette light = QApplication::palette();
    QPalette dark;
    for (const auto role : {QPalette::Window, QPalette::Button}) dark.setColor(role, QColor(53, 53, 53));
    dark.setColor(QPalette::Base, QColor(42, 42, 42));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) dark.setColor(role, Qt::white);
    test::WhenActiveModal(*window_, [&] {
      SaveScreenshot("main-window");
      QApplication::setPalette(dark);
      // Lets pending events run first, so that the widgets have taken up the new palette before
      // their colours are read.
      QApplication::processEvents();
      const auto* face = qt::ItemOf<QLabel>(*window_, res::IDC_FACE_NAME);
      QCOMPARE(face->palette().color(QPalette::WindowText), QColor(Qt::black));
      QCOMPARE(face->palette().color(QPalette::Window), QColor(Qt::white));
      QVERIFY(face->autoFillBackground());
      QCOMPARE(qt::ItemOf<QLabel>(*window_, res::IDC_COLOUR_SWATCH)->palette().color(QPalette::WindowText), QColor(Qt::black));
      for (const int id : {res::IDC_BOLD, res::IDC_ITALIC}) {
        const auto* button = qt::ItemOf<QPushButton>(*window_, id);
        const QImage glyph = button->icon().pixmap(32, 32).toImage();
        int ink = 0;
        for (int y = 0; y < glyph.height(); ++y) {
          for (int x = 0; x < glyph.width(); ++x) {
            const QColor c = glyph.pixelColor(x, y);
            // Fully transparent pixels are the icon's background. The smoothed edges of the letter
            // count as ink: QColor::rgb() leaves the alpha out, so they have to match in colour
            // alone.
            if (c.alpha() == 0) continue;
            ++ink;
            QCOMPARE(c.rgb(), button->palette().color(QPalette::ButtonText).rgb());
          }
        }
        // An icon with no ink at all would pass the loop above without a single comparison; this
        // count rules that out.
        QVERIFY2(ink > 20, qPrintable(QStringLiteral("button %1 shows no letter").arg(id)));
      }
      SaveScreenshot("main-window-dark");
      QApplication::setPalette(light);
      QApplication::processEvents();
      // Back in the light palette, the letters are black again.
      const QImage bold = qt::ItemOf<QPushButton>(*window_, res::IDC_BOLD)->icon().pixmap(32, 32).toImage();
      // One opaque or partly opaque pixel in the light palette's text colour is enough here: an
      // icon left over from the dark palette has only white ink.
      bool black = false;
      for (int y = 0; y < bold.height() && !black; ++y) {
        for (int x = 0; x < bold.width() && !black; ++x)
          black = bold.pixelColor(x, y).alpha() > 0 && bold.pixelColor(x, y).rgb() == light.color(QPalette::ButtonText).rgb();
      }
      QVERIFY(black);
      window_->SendCommand(IDOK);
    });
    window_->DoModal();
    // Needed besides the call inside the callback, because a failed check there returns before the
    // palette is put back.
    QApplication::setPalette(light);
  }

  void theSlashOptionAndThePreviewTextRedrawThePreview() {
    test::WhenActiveModal(*window_, [this] {
      auto* edit = qt::ItemOf<QLineEdit>(*window_, res::IDC_PREVIEW_TEXT);
      // Setting the text does not change PreviewText() yet; the window takes the text over when
      // the default button is pressed.
      edit->setText(QStringLiteral("a/b"));
      edit->setFocus();
      QTest::keyClick(edit, Qt::Key_Return);  // the default button, "보기"
      QVERIFY(window_->PreviewText() == u"a/b");
      const QImage plainSlash = Preview();
      // The option starts checked, so this trigger clears it, and the slash has to be drawn
      // differently from the image just taken.
      qt::MenuActionOf(*window_, res::ID_OPTION_EXCLUDE_SLASH)->trigger();
      QVERIFY(!window_->IsMenuItemChecked(res::ID_OPTION_EXCLUDE_SLASH));
      QVERIFY(Preview() != plainSlash);
      window_->SendCommand(IDOK);
    });
    window_->DoModal();
  }

  // What the Apply or Remove question covered is painted again as soon as it closes: the run
  // keeps the window from its event loop until its own message, which shows when it has ended.
  void theWindowIsPaintedWhenTheQuestionCloses_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("적용") << res::IDC_APPLY;
    QTest::newRow("삭제") << res::IDC_REMOVE;
  }

  void theWindowIsPaintedWhenTheQuestionCloses() {
    QFETCH(int, command);
    // The results are gathered in the callback and checked only after DoModal, so that a widget
    // left unpainted does not stop the callback before it closes the window.
    QStringList unpainted;
    // Without this flag a run that shows no closing message would pass, because the list of
    // unpainted widgets would simply stay empty.
    bool ran = false;
    test::WhenActiveModal(*window_, [&] {
      window_->Glyphs()->Set()->BuildSubset(u"가나");  // a quick run
      // The controls that the question covers on screen, outside the status bar.
      const QList<QWidget*> covered = {qt::ItemOf(*window_, res::IDC_APPLY), qt::ItemOf(*window_, res::IDC_SHOW_PREVIEW),
                                       qt::ItemOf(*window_, res::IDC_PREVIEW_TEXT)};
      // Lives only as long as the callback, while the watched widgets live on. Qt drops an event
      // filter when the filter object is destroyed, so nothing has to be removed by hand.
      PaintedWidgets painted;
      for (QWidget* widget : covered) widget->installEventFilter(&painted);
      s_->messages.Answer(IDYES);
      s_->messages.onShow = [&](const test::ScriptedMessageBox::Shown& shown) {
        // The question carries an icon flag besides MB_YESNO, hence the mask. Clearing the set
        // while the question shows makes only the paints after it count; those from before it
        // would hide a missing repaint.
        if ((shown.flags & MB_YESNO) == MB_YESNO) {
          painted.widgets.clear();
          return;
        }
        // This is the run's own message, the first moment after the question at which the test
        // gets control. Checking later would prove nothing, as the event loop would have painted
        // the widgets by then.
        ran = true;
        for (QWidget* widget : covered) {
          if (!painted.widgets.contains(widget))
            unpainted << widget->metaObject()->className() + u' ' + widget->property("text").toString();
        }
      };
      window_->SendCommand(command);
      // The handler refers to `painted` and `covered`, which end with this callback, so it must
      // not stay installed.
      s_->messages.onShow = nullptr;
      window_->SendCommand(IDOK);
    });
    window_->DoModal();
    QVERIFY(ran);
    QVERIFY2(unpainted.isEmpty(), qPrintable(unpainted.join(u' ')));
  }

  void thePreviewShowsTheCurrentStateAtEveryPaint() {
    const fs::path palette = s_->dir.path() / "eight.qvp";
    test::WriteBytes(palette, "Eight\r\nFF0000\r\n00FF00\r\n0000FF\r\nFFFF00\r\n00FFFF\r\nFF00FF\r\n800000\r\n008000\r\n");
    s_->dialogs.files = {palette};
    test::WhenActiveModal(*window_, [this] {
      // What the control shows is what a fresh drawing from the current state gives.
      const auto showsAFreshDrawing = [this] {
        // Takes the image as it stands, forces a drawing and compares the two. A stale control
        // differs after DrawPreview; a null image counts as a failure, so that two empty images
        // cannot pass as equal.
        const QImage shown = Preview();
        window_->DrawPreview();
        return !shown.isNull() && Preview() == shown;
      };
      // Takes the scripted file of eight colours. With several colours to draw from, assigning
      // them again changes the preview, which the steps below rely on.
      QVERIFY(window_->ColourPopup()->LoadPalette());
      const QImage loaded = Preview();
      // Confirming the editor as it is draws every character's colour again.
      test::WhenActiveModal<CSubsetDlg>(*window_, [](CSubsetDlg& editor) { editor.SendCommand(IDOK); });
      // Returns only when the editor has closed, because the editor runs a modal loop of its own.
      // That is why the callback that confirms it is armed beforehand.
      window_->SendCommand(res::IDC_EDIT_SUBSET);
      // The wait outlives this callback, so its functions hold `loaded` and the helper by value;
      // references to them would dangle. The window stays open until the second function sends
      // IDOK.
      test::WhenReady(
          *qt::WindowOf(*window_), QStringLiteral("the recoloured preview"), [this, loaded] { return Preview() != loaded; },
          [this, showsAFreshDrawing] {
            QVERIFY(showsAFreshDrawing());

            const QImage regular = Preview();
            qt::ItemOf<QPushButton>(*window_, res::IDC_BOLD)->click();
            QVERIFY(Preview() != regular);
            QVERIFY(showsAFreshDrawing());

            // A change that no command announced still shows at the next paint.
            const QImage bold = Preview();
            window_->Glyphs()->Set()->AssignColours();
            // repaint() paints before it returns, where update() would only queue the paint, so
            // the next line already sees the new colours.
            qt::ItemOf(*window_, res::IDC_PREVIEW)->repaint();
            QVERIFY(Preview() != bold);
            QVERIFY(showsAFreshDrawing());
            window_->SendCommand(IDOK);
          });
    });
    window_->DoModal();
  }

  void enterPressesTheFocusedPushButtonElseTheDefault() {
    test::WhenActiveModal(*window_, [this] {
      auto* edit = qt::ItemOf<QLineEdit>(*window_, res::IDC_PREVIEW_TEXT);
      edit->setText(QStringLiteral("abc"));

      auto* apply = qt::ItemOf<QPushButton>(*window_, res::IDC_APPLY);
      apply->setFocus();
      QTest::keyClick(apply, Qt::Key_Return);  // asked, answered No
      // The count of one shows that Enter pressed Apply, and it is the baseline for the last check
      // of this test.
      QCOMPARE(s_->messages.shown.size(), std::size_t{1});
      QVERIFY(s_->messages.shown[0].text == u"현재 글꼴을 적용 하시겠습니까?");
      QVERIFY(window_->PreviewText() == kDefaultPreviewText);  // "보기" was not pressed

      // Bold is a check box that looks like a button: Enter goes to the default button.
      auto* bold = qt::ItemOf<QPushButton>(*window_, res::IDC_BOLD);
      bold->setFocus();
      // Sends the keypad's Enter, a different key code from the Return used elsewhere in this
      // test, so both keys are covered.
      QTest::keyClick(bold, Qt::Key_Enter, Qt::KeypadModifier);
      QVERIFY(!bold->isChecked());
      QVERIFY(window_->PreviewText() == u"abc");

      edit->setText(QStringLiteral("xyz"));
      edit->setFocus();
      QTest::keyClick(edit, Qt::Key_Return);
      QVERIFY(window_->PreviewText() == u"xyz");
      // Still the one question from before: Enter in the edit pressed the default button, and not
      // Apply, which had the focus earlier.
      QCOMPARE(s_->messages.shown.size(), std::size_t{1});
      window_->SendCommand(IDOK);
    });
    window_->DoModal();
  }

  void sizeAndSpacingAreClamped() {
    test::WhenActiveModal(*window_, [this] {
      // The most the spacing can be is half the height in whole pixels: 12 / 2 is 6, 10 / 2 is 5,
      // and 11 / 2 is also 5. Choosing a smaller size cuts a spacing already set, without any step
      // of the spin.
      Font().SetLetterSpacing(7);  // cut to 6
      ChooseSize(10);
      QCOMPARE(Font().LogFont().lfHeight, -10);
      QCOMPARE(Font().LetterSpacing(), 5);
      ChooseSize(11);
      QCOMPARE(Font().LetterSpacing(), 5);

      ChooseSize(12);
      // Down widens the spacing. It stands at 5 from the smaller size, so ten steps would lead to
      // 15, and the limit holds it at 6.
      for (int i = 0; i < 10; ++i) Spin(res::IDC_LETTER_SPACING)->ClickDown();
      QCOMPARE(Font().LetterSpacing(), 6);  // half of 12 at most
      // Up narrows the spacing by one a step: 6 - 20 is -14.
      for (int i = 0; i < 20; ++i) Spin(res::IDC_LETTER_SPACING)->ClickUp();
      QCOMPARE(Font().LetterSpacing(), -14);  // no lower limit
      window_->SendCommand(IDOK);
    });
    window_->DoModal();
  }

  void theWidthSpinStartsFromHalfTheHeight() {
    test::WhenActiveModal(*window_, [this] {
      QCOMPARE(Font().LogFont().lfHeight, -12);
      // The width is still 0, which means that none is set, so the spin starts from half the
      // height: -12 / 2 is -6, and one step up makes it -7.
      Spin(res::IDC_CHAR_WIDTH)->ClickUp();
      QCOMPARE(Font().LogFont().lfWidth, -7);
      QVERIFY(Font().WidthCustomised());
      // Ten steps down from -7 would reach 3. The width stops at -1 instead, because 0 would mean
      // an unset width again.
      for (int i = 0; i < 10; ++i) Spin(res::IDC_CHAR_WIDTH)->ClickDown();
      QCOMPARE(Font().LogFont().lfWidth, -1);  // positive steps stop at -1

      window_->SendCommand(res::IDC_RESET_FONT);
      QCOMPARE(Font().LogFont().lfWidth, 0);
      // After the reset the width is 0 once more, so the step starts from -6 again, this time
      // towards -5.
      Spin(res::IDC_CHAR_WIDTH)->ClickDown();
      QCOMPARE(Font().LogFont().lfWidth, -5);
      window_->SendCommand(IDOK);
    });
    window_->DoModal();
  }

  void boldAndOddSizesShowAsTheFontSays() {
    test::WhenActiveModal(*window_, [this] {
      auto* bold = qt::ItemOf<QPushButton>(*window_, res::IDC_BOLD);
      gdi::LOGFONTW semibold = Font().LogFont();  // a font made elsewhere
      // A weight between regular and bold: the button does not show 600 as bold, so the first
      // click switches bold on, to 700, instead of off.
      semibold.lfWeight = 600;
      QVERIFY(Font().CreateFromLogFont(semibold, FontSourceKind::Installed, nullptr));
      QVERIFY(!bold->isChecked());
      bold->click();
      QCOMPARE(Font().LogFont().lfWeight, gdi::LONG{700});
      QVERIFY(bold->isChecked());
      bold->click();
      // Switching bold off sets the weight to 0; the 600 that the font came with is not brought
      // back.
      QCOMPARE(Font().LogFont().lfWeight, gdi::LONG{0});

      qt::ItemOf<QPushButton>(*window_, res::IDC_ITALIC)->click();
      QCOMPARE(Font().LogFont().lfItalic, gdi::BYTE{1});

      // The row is not the quality itself: row 3, ClearType 1, stands for quality 5.
      CComboBox(*window_, res::IDC_SMOOTHING).SetCurSel(3);
      window_->SendCommand(res::IDC_SMOOTHING, CBN_SELENDOK);
      QCOMPARE(Font().LogFont().lfQuality, gdi::BYTE{5});

      gdi::LOGFONTW large = Font().LogFont();  // a font made elsewhere
      large.lfHeight = -30;
      QVERIFY(Font().CreateFromLogFont(large, FontSourceKind::Installed, nullptr));
      // The list ends at 27 pixels, so a height of 30 has no row, and the selection is cleared
      // instead of staying on the size shown before.
      QCOMPARE(Sizes().GetCurSel(), -1);
      window_->SendCommand(IDOK);
    });
    window_->DoModal();
  }

  // The desktop handler is a script that notes the address it is given and exits as the row says.
  void aHandlerThatFailsShowsTheMessage_data() {
    QTest::addColumn<int>("exitStatus");  // -1: the handler program is missing
    QTest::addColumn<bool>("opens");
    QTest::newRow("handed on") << 0 << true;
    QTest::newRow("nothing takes the scheme") << 3 << false;  // xdg-open's "no method available"
    QTest::newRow("the handler failed") << 4 << false;
    QTest::newRow("no handler program") << -1 << false;
  }

  void aHandlerThatFailsShowsTheMessage() {
    QFETCH(int, exitStatus);
    QFETCH(bool, opens);
    window_.reset();  // this test runs a window of its own, on the real shell
    const fs::path handler = s_->dir.path() / "handler";
    const fs::path given = s_->dir.path() / "given.txt";
    if (exitStatus >= 0) {
      // The script appends its first argument to given.txt in its own folder and then exits with
      // the row's status. It appends because two addresses are opened in turn and both are
      // checked.
      test::WriteBytes(handler, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/given.txt\"\nexit " +
                                    std::to_string(exitStatus) + "\n");
      // The owner's rights include execute, without which the script could not be started and each
      // row would look like a missing program.
      fs::permissions(handler, fs::perms::owner_all);
    }
    QtShell desktop(QString::fromStdString(handler.string()));
    CRunefaceDlg window(MainWindowServices{*s_->state, s_->messages, desktop, nullptr, &s_->dialogs});
    test::WhenActiveModal<CUserDlg>(window, [](CUserDlg& dialog) { dialog.SendCommand(IDOK); });
    // The timer set in init has the first window as its context and goes with it, so this window
    // needs a watchdog of its own, just as it needs its own answer to the account dialog.
    QTimer::singleShot(test::kWatchdogDelay, qt::WindowOf(window), [&window] { window.EndDialog(IDCANCEL); });
    const AboutCredits credits;
    test::WhenActiveModal(window, [&] {
      // The home page goes first and the mail address second; the lines of given.txt and the
      // indices of the messages below depend on this order.
      window.SendCommand(res::ID_HELP_HOMEPAGE);
      CAboutDlg about(
          desktop, s_->messages, [] {}, &window, credits);
      about.CreateModeless();
      about.SendCommand(res::IDC_EMAIL);
      window.SendCommand(IDOK);
    });
    window.DoModal();

    // The script notes the address before it exits, so both lines are there for status 3 and 4
    // too. Only the row without a handler has no file to read.
    if (exitStatus >= 0) {
      QCOMPARE(QString::fromStdString(test::ReadBytes(given)),
               ToQString(credits.homePage + u"\nmailto:" + credits.email + u"\n"));
    }
    if (opens) {
      QVERIFY(s_->messages.shown.empty());
    } else {
      QCOMPARE(s_->messages.shown.size(), std::size_t{2});
      QVERIFY(s_->messages.shown[0].text == u"홈페이지를 열수 없습니다.");
      // For the mail address the message is the bare address, without "mailto:", so the user can
      // still read it when nothing opens.
      QVERIFY(s_->messages.shown[1].text == credits.email);
      QCOMPARE(s_->messages.shown[1].flags, unsigned{MB_ICONERROR | MB_OK});
    }
  }

  void everyClosedDropDownListShowsItsLongestEntry() {
    test::WhenActiveModal(*window_, [this] {
      const QList<QComboBox*> lists = qt::ClientOf(*window_)->findChildren<QComboBox*>();
      // The size list and the smoothing list. The count also keeps the loop from passing because
      // it found nothing to check.
      QCOMPARE(lists.size(), 2);
      for (const QComboBox* list : lists) {
        QStyleOptionComboBox option;
        // initFrom fills in only what all widgets share, such as the rectangle, the state and the
        // font. Whether the list is editable and has a frame is set by hand, as the style may use
        // both to place the text field.
        option.initFrom(list);
        option.editable = list->isEditable();
        option.frame = list->hasFrame();
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        QVERIFY(list->count() > 0);
        for (int i = 0; i < list->count(); ++i) {
          // The style draws the text one pixel in from each side of the field.
          QVERIFY2(list->fontMetrics().horizontalAdvance(list->itemText(i)) + 2 <= field.width(), qPrintable(list->itemText(i)));
        }
        // Wider, it still runs under no other control.
        for (const QWidget* other : qt::ClientOf(*window_)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
          // Group boxes are left out because they are drawn around other controls and overlap them
          // by design. Only direct children are compared, since a widget's geometry is relative to
          // its parent.
          if (other == list || qobject_cast<const QGroupBox*>(other) != nullptr) continue;
          QVERIFY2(!other->geometry().intersects(list->geometry()), other->metaObject()->className());
        }
      }
      window_->SendCommand(IDOK);
    });
    window_->DoModal();
  }

  void thePalettePopupGrowsWithThePalette() {
    const fs::path palette16 = s_->dir.path() / "sixteen.qvp";
    const fs::path palette17 = s_->dir.path() / "seventeen.qvp";
    std::string lines16 = "Sixteen\r\n";
    for (int i = 0; i < 16; ++i) lines16 += "10 20 " + std::to_string(i * 10) + "\r\n";
    test::WriteBytes(palette16, lines16);
    test::WriteBytes(palette17, lines16 + "FF0000\r\n");
    const fs::path nameOnly = s_->dir.path() / "name-only.qvp";
    test::WriteBytes(nameOnly, "Nothing\r\n");
    // Each LoadPalette takes the next file, so the calls below get sixteen colours, then
    // seventeen, then the file with only a name.
    s_->dialogs.files = {palette16, palette17, nameOnly};
    test::WhenActiveModal(*window_, [this, palette16, nameOnly] {
      CColorDlg& popup = *window_->ColourPopup();
      window_->SendCommand(res::IDC_COLOUR_SWATCH, STN_CLICKED);
      QVERIFY(popup.IsWindowVisible());
      QCOMPARE(SizeOf(popup.GetWindowRect()), QSize(207, 40));
      QVERIFY(popup.GetDlgItemRect(res::IDC_PALETTE_LOAD) == gdi::RECT({5, 10, 5 + 81, 10 + 22}));
      QVERIFY(popup.GetDlgItemRect(res::IDC_PALETTE_CHOOSE) == gdi::RECT({105, 10, 105 + 92, 10 + 22}));

      QVERIFY(popup.LoadPalette());
      // Loading a palette hides the popup, so it is shown again below before each measurement.
      QVERIFY(!popup.IsWindowVisible());
      QCOMPARE(ToQString(window_->GetDlgItemText(res::IDC_COLOUR_SWATCH)), QStringLiteral("Sixteen"));
      QVERIFY(popup.m_colours.RandomPalette());
      popup.ShowPopup();
      // A row holds sixteen colours and adds 12 pixels to the bare 40: sixteen colours need one
      // row, 40 + 12 = 52. The seventeenth starts a second row, which makes 64.
      QCOMPARE(SizeOf(popup.GetWindowRect()), QSize(207, 52));
      QVERIFY(popup.LoadPalette());
      popup.ShowPopup();
      QCOMPARE(SizeOf(popup.GetWindowRect()), QSize(207, 64));
      // Every character has a colour of the palette now.
      const auto& palette = popup.m_colours.Palette();
      for (const auto& [c, colour] : window_->Glyphs()->Set()->Colours()) {
        QVERIFY(std::find(palette.begin(), palette.end(), colour) != palette.end());
      }

      QVERIFY(!popup.LoadPalette());  // a name and no colour
      QVERIFY(s_->messages.shown.back().text == u"파일을 읽을 수 없습니다.\n" + PathToUtf16(nameOnly));
      QCOMPARE(s_->messages.shown.back().flags, unsigned{MB_ICONWARNING | MB_OK});
      // The refused file leaves the palette loaded before it in place, with all its seventeen
      // colours.
      QCOMPARE(popup.m_colours.Palette().size(), std::size_t{17});

      s_->dialogs.colours.push_back(RGB(0, 0, 255));
      // A single colour replaces the palette: the colours are gone, the swatch loses the palette's
      // name, and the popup shrinks back to 40 pixels.
      popup.ChooseColour();
      QVERIFY(!popup.m_colours.RandomPalette());
      QVERIFY(popup.m_colours.Palette().empty());
      QCOMPARE(ToQString(window_->GetDlgItemText(res::IDC_COLOUR_SWATCH)), QString());
      QCOMPARE(window_->Glyphs()->Set()->ColourOf(u'가'), COLORREF{RGB(0, 0, 255)});
      popup.ShowPopup();
      QCOMPARE(SizeOf(popup.GetWindowRect()), QSize(207, 40));
      s_->dialogs.colours.push_back(std::nullopt);  // cancelled: nothing changes
      popup.ChooseColour();
      QCOMPARE(popup.m_colours.Colour(), COLORREF{RGB(0, 0, 255)});
      window_->SendCommand(IDOK);
    });
    window_->DoModal();
    // The first palette dialog opens in the program's folder, the later ones where they were.
    QCOMPARE(s_->dialogs.openedIn.size(), std::size_t{3});
    QCOMPARE(s_->dialogs.openedIn[0], s_->state->ProgramFolder);
    QCOMPARE(s_->dialogs.openedIn[1], fs::path());
    // A COLORREF keeps red in its lowest byte: FF is 255, 28 is 40 and 8A is 138, which is the
    // start colour (255, 40, 138). The palettes loaded before have not changed where the first
    // colour dialog starts.
    QCOMPARE(s_->dialogs.colourStartedFrom.front(), COLORREF{0x008A28FF});
  }

  // The rows try the label's width with different scripts. The last one has spaces, where a label
  // that wraps could break the line; it is 40 characters long like the two before it.
  void theAboutBoxShowsEveryCreditsLine_data() {
    QTest::addColumn<QString>("author");
    QTest::newRow("the build's") << ToQString(AboutCredits{}.author);
    QTest::newRow("40 of the widest Latin letter") << QString(40, u'W');
    QTest::newRow("40 Hangul syllables") << QString(40, u'힣');
    QTest::newRow("40 with spaces") << QStringLiteral("Maximilian Alexander von Wittelsbach-Hoh");
  }

  void theAboutBoxShowsEveryCreditsLine() {
    QFETCH(QString, author);
    AboutCredits credits;
    credits.author = ToU16(author);
    CAboutDlg about(
        s_->shell, s_->messages, [] {}, nullptr, credits);
    // Builds the box without running a modal loop, so the layout can be measured directly and
    // nothing has to close it.
    about.CreateModeless();
    const auto* label = qt::ItemOf<QLabel>(about, res::IDC_CREDITS);
    QVERIFY(label != nullptr);
    QCOMPARE(label->text().split(u'\n'),
             QStringList({QStringLiteral("Program by ") + author, ToQString(credits.email), ToQString(credits.homePage)}));
    QVERIFY(!label->wordWrap());
    // Measures the text with its line breaks but without wrapping, which matches a label whose
    // word wrap is off. The size is held against the contents rectangle, the area left for the
    // text inside the margins.
    const QSize text = label->fontMetrics().size(0, label->text());
    QVERIFY2(text.width() <= label->contentsRect().width() && text.height() <= label->contentsRect().height(),
             qPrintable(QStringLiteral("%1x%2 in %3x%4")
                            .arg(text.width())
                            .arg(text.height())
                            .arg(label->contentsRect().width())
                            .arg(label->contentsRect().height())));
    // The box makes room: its frame holds the label, and no button covers it.
    const QList<QGroupBox*> frames = qt::ClientOf(about)->findChildren<QGroupBox*>();
    QCOMPARE(frames.size(), 1);
    QVERIFY(frames[0]->geometry().contains(label->geometry()));
    QVERIFY(qt::ClientOf(about)->rect().contains(frames[0]->geometry()));
    // A longer credits line must not push a button out of the box either, so each button has to
    // miss the label and still lie inside the client area.
    for (const QPushButton* button : qt::ClientOf(about)->findChildren<QPushButton*>()) {
      QVERIFY(!button->geometry().intersects(label->geometry()));
      QVERIFY(qt::ClientOf(about)->rect().contains(button->geometry()));
    }
  }

  // A font file dropped on the window becomes the current font as 글꼴파일 불러오기 would make
  // it; a file that is no font is refused with that command's message; what is no file is not
  // taken.
  void aFontFileDroppedOnTheWindowBecomesCurrent() {
    const fs::path notAFont = s_->dir.path() / "notes.ttf";
    test::WriteBytes(notAFont, "not a font");
    test::WhenActiveModal(*window_, [this, notAFont] {
      QWidget* window = qt::WindowOf(*window_);
      // Plays a drop as Qt delivers it: the drop event follows only if the window accepted the
      // drag on entering. The result is false when either event is refused. Both events are
      // handled inside sendEvent, so the local data lives long enough.
      const auto drop = [window](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &dropped);
        return dropped.isAccepted();
      };
      QVERIFY(!drop({QUrl(QStringLiteral("https://example.org/font.ttf"))}));
      // Two fonts are dropped at once and the first becomes current. Both paths are those of
      // system font packages, and the face name below needs the first of them installed.
      QVERIFY(drop({QUrl::fromLocalFile(QStringLiteral("/usr/share/fonts/truetype/nanum/NanumGothic.ttf")),
                    QUrl::fromLocalFile(QStringLiteral("/usr/share/fonts/truetype/unfonts-core/UnBatang.ttf"))}));
      QCOMPARE(ToQString(window_->GetDlgItemText(res::IDC_FACE_NAME)), QStringLiteral("나눔고딕"));
      QVERIFY(s_->messages.shown.empty());
      // The drop itself is accepted, because this is a local file. That it holds no font shows
      // only on loading, which brings the message and keeps the current face.
      QVERIFY(drop({QUrl::fromLocalFile(ToQString(notAFont.u16string()))}));
      QCOMPARE(s_->messages.shown.size(), std::size_t{1});
      QVERIFY(s_->messages.shown[0].text == kUnsupportedFontFile);
      QCOMPARE(ToQString(window_->GetDlgItemText(res::IDC_FACE_NAME)), QStringLiteral("나눔고딕"));
      window_->SendCommand(IDOK);
    });
    window_->DoModal();
    QVERIFY(s_->dialogs.openedIn.empty());  // no file dialog was needed
  }

  // Tab reaches the swatch and the two spins, in the template's order; Space or Enter on the
  // swatch opens the palette popup (not the default button), the arrow keys step a spin as its
  // arrows do. The subset editor opens centred on the main window.
  void theSwatchAndTheSpinsTakeTheKeyboard() {
    test::WhenActiveModal(*window_, [this] {
      QWidget* swatch = qt::ItemOf(*window_, res::IDC_COLOUR_SWATCH);
      QWidget* spacing = qt::ItemOf(*window_, res::IDC_LETTER_SPACING);
      QWidget* width = qt::ItemOf(*window_, res::IDC_CHAR_WIDTH);
      qt::ItemOf(*window_, res::IDC_FONT_SIZE)->setFocus();
      std::vector<QWidget*> reached;
      // Stops at the third hit. The limit of 40 keeps a broken tab order from looping forever; the
      // comparison below then fails on the missing or misplaced widget.
      for (int i = 0; i < 40 && reached.size() < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (focused == swatch || focused == spacing || focused == width) reached.push_back(focused);
      }
      QCOMPARE(reached, (std::vector<QWidget*>{swatch, spacing, width}));

      swatch->setFocus();
      QTest::keyClick(swatch, Qt::Key_Return);
      QVERIFY(window_->ColourPopup()->IsWindowVisible());
      QVERIFY(window_->PreviewText() == kDefaultPreviewText);  // 보기 was not pressed
      // Hidden again so that the next check shows that Space opened the popup, and not that it was
      // still open from Enter.
      window_->ColourPopup()->ShowWindow(false);
      swatch->setFocus();
      QTest::keyClick(swatch, Qt::Key_Space);
      QVERIFY(window_->ColourPopup()->IsWindowVisible());
      window_->ColourPopup()->ShowWindow(false);

      spacing->setFocus();
      const int before = Font().LetterSpacing();
      QTest::keyClick(spacing, Qt::Key_Left);  // as the left arrow: +1
      QCOMPARE(Font().LetterSpacing(), before + 1);
      QTest::keyClick(spacing, Qt::Key_Right);
      // Two steps back from one above the start: before + 1 - 2 is before - 1.
      QTest::keyClick(spacing, Qt::Key_Right);
      QCOMPARE(Font().LetterSpacing(), before - 1);

      // Off the screen's centre, so that the editor's place tells.
      qt::WindowOf(*window_)->move(30, 20);
      test::WhenActiveModal<CSubsetDlg>(*window_, [this](CSubsetDlg& editor) {
        const QRect editorFrame = qt::WindowOf(editor)->frameGeometry();
        const QRect ownerFrame = qt::WindowOf(*window_)->frameGeometry();
        // Ends the editor before the check, since a failed QVERIFY2 returns at once and would
        // leave the editor's modal loop running. The frames are read first, while the editor is
        // still shown.
        editor.EndDialog(IDCANCEL);
        // The distances across and down are added, so 2 pixels each way still pass; this leaves
        // room for rounding when a frame is centred.
        QVERIFY2((editorFrame.center() - ownerFrame.center()).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("editor at %1,%2, owner's centre %3,%4")
                                .arg(editorFrame.center().x())
                                .arg(editorFrame.center().y())
                                .arg(ownerFrame.center().x())
                                .arg(ownerFrame.center().y())));
      });
      window_->SendCommand(res::IDC_EDIT_SUBSET);
      window_->SendCommand(IDOK);
    });
    window_->DoModal();
  }

  // The preview shows the effects as soon as the effects dialog is confirmed.
  void thePreviewShowsTheEffectsAtOnce() {
    test::WhenActiveModal(*window_, [this] {
      const QImage before = Preview();
      test::WhenActiveModal<CEffectsDlg>(*window_, [](CEffectsDlg& dialog) {
        CComboBox(dialog, res::IDC_OUTLINE_WIDTH).SetCurSel(1);
        CComboBox(dialog, res::IDC_SHADOW_WIDTH).SetCurSel(2);
        // The picture has to be taken here, while the dialog is open; the IDOK below closes it.
        if (const QString folder = qEnvironmentVariable("RUNEFACE_SCREENSHOTS"); !folder.isEmpty()) {
          qt::WindowOf(dialog)->grab().save(folder + QStringLiteral("/effects-dialog.png"));
        }
        dialog.SendCommand(IDOK);
      });
      window_->SendCommand(res::ID_OPTION_EFFECTS);
      const QImage after = Preview();
      QVERIFY(after != before);
      bool outlined = false;  // black pixels of the outline, which the pink text alone has none of
      // Leaves out two pixels along each edge, so that a dark border of the control could not pass
      // for the outline.
      for (int y = 2; y < after.height() - 2 && !outlined; ++y) {
        for (int x = 2; x < after.width() - 2 && !outlined; ++x) outlined = after.pixelColor(x, y) == QColor(Qt::black);
      }
      QVERIFY(outlined);
      SaveScreenshot("main-window-effects");
      window_->SendCommand(IDOK);
    });
    window_->DoModal();
  }

  void aFontFileBecomesCurrentWithItsName() {
    s_->dialogs.files.push_back(fs::path("/usr/share/fonts/truetype/nanum/NanumGothic.ttf"));
    test::WhenActiveModal(*window_, [this] {
      window_->SendCommand(res::IDC_LOAD_FONT_FILE);
      QCOMPARE(ToQString(window_->GetDlgItemText(res::IDC_FACE_NAME)), QStringLiteral("나눔고딕"));
      // Loading a file changes the face but keeps the size chosen before.
      QCOMPARE(SelectedSize(), QStringLiteral("12 (9pt)"));
      window_->SendCommand(IDOK);
    });
    window_->DoModal();
    QCOMPARE(s_->dialogs.openedIn.size(), std::size_t{1});
  }
};

}  // namespace rf

int main(int argc, char* argv[]) {
  // Has to come before QApplication, which picks its platform plugin when it is constructed. It
  // replaces a value set outside, so the tests need no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Made after the application and so destroyed before it, because widgets may exist only while
  // there is a QApplication.
  rf::MainWindowTest test;
  // The result is the number of failed tests, so the program exits with 0 only when none failed.
  return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
