// The windows, driven offscreen with what only the Qt back end shows: owner drawing, the main
// window's start-up run and menus, the open-file and font dialogs. The logic that the dialog layer
// alone shows runs on both back ends (window_logic_test.cpp).
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QListView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <memory>
#include <source_location>

#include "catalogue/catalogue_file.h"
#include "platform/dialog/qt/qt_common_dialogs.h"
#include "platform/dialog/qt/qt_text.h"
#include "platform/dialog/qt/widget_access.h"
#include "support/files.h"
#include "support/wait_for_window.h"
#include "res/resource_ids.h"
#include "res/dialog_templates.h"
#include "support/demo_session.h"
#include "font/font_state.h"
#include "subset/subset_file.h"
#include "ui/rf_status_bar_ctrl.h"
#include "ui/runeface_dlg.h"
#include "ui/user_dlg.h"

namespace rf {

namespace fs = std::filesystem;

class WindowsTest : public QObject {
  Q_OBJECT

 private:
  // Owns what the windows under test refer to. The windows are locals of the test functions, so
  // they are gone before the next init replaces the session.
  std::unique_ptr<test::DemoSession> s_;
  // Ends with its test, so that it never reaches into a later one.
  std::unique_ptr<QTimer> watchdog_;

  // Dereferences the session, so it can be called only once init has made it. The window gets
  // references and pointers into the session, not a session of its own.
  MainWindowServices Services() { return MainWindowServices{*s_->state, s_->messages, s_->shell, nullptr, &s_->dialogs}; }

  // The demo user's account folder; its parent holds the accounts of all users.
  fs::path DemoAccount() const { return s_->Account(); }

  // A failed check inside a timer callback must not leave a modal loop running for ever.
  void StartWatchdog() {
    watchdog_ = std::make_unique<QTimer>();
    watchdog_->setSingleShot(true);
    // The slot is a plain function with no receiver object, so the connection lives as long as the
    // timer, and resetting the timer cuts it.
    QObject::connect(watchdog_.get(), &QTimer::timeout, &test::EndEveryDialog);
    // A timer fires only while an event loop runs, and a modal dialog's own loop counts as one,
    // which is why this can end a dialog that nobody closes.
    watchdog_->start(test::kWatchdogDelay);
  }

  // Closes the account dialog that `window` opens, the way `how` says, once it is up.
  static void WhenAccountDialogOpens(CRunefaceDlg& window, std::function<void(CUserDlg&)> how,
                                     const std::source_location where = std::source_location::current()) {
    // The default argument is evaluated where the caller stands, so the position passed on is the
    // test's line and not this one.
    test::WhenActiveModal<CUserDlg>(window, std::move(how), where);
  }

 private slots:
  // Qt Test calls this before each test function and again for each row of a data-driven one.
  void init() {
    s_ = std::make_unique<test::DemoSession>();
    // On failure the macro returns from here, the watchdog is not started and Qt Test skips the
    // test function.
    QVERIFY2(s_->made, s_->error.c_str());
    StartWatchdog();
  }

  // Drops the timer alone; the session stays until the next init assigns a new one.
  void cleanup() { watchdog_.reset(); }

  // An owner-drawn control shows what its paint handler drew into a context of the control's size,
  // made on the control's background; a handler that draws nothing leaves the last drawing shown.
  void anOwnerDrawnControlShowsWhatItsHandlerDrew() {
    CDialog window(res::DialogTemplateOf(res::IDD_RUNEFACE_DIALOG));
    window.CreateModeless();
    const gdi::RECT place = window.GetDlgItemRect(res::IDC_PREVIEW);
    const QSize size(place.right - place.left, place.bottom - place.top);
    QSize given;
    gdi::COLORREF background = CLR_INVALID;
    bool draws = true;
    window.SetDlgItemPaint(res::IDC_PREVIEW, [&](gdi::DeviceContext& dc, int width, int height) {
      given = QSize(width, height);
      background = gdi::GetPixel(dc, width - 1, height - 1);
      if (!draws) return false;
      gdi::SetDCBrushColor(dc, RGB(255, 0, 0));
      gdi::FillRect(dc, gdi::RECT{0, 0, 2, 1});
      return true;
    });
    window.RedrawDlgItem(res::IDC_PREVIEW);  // drawn now, although the window is hidden
    QCOMPARE(given, size);
    const QColor expectedBackground = qt::ItemOf(window, res::IDC_PREVIEW)->palette().color(QPalette::Window);
    QCOMPARE(background, gdi::COLORREF(RGB(expectedBackground.red(), expectedBackground.green(), expectedBackground.blue())));
    const QImage red = qt::OwnerDrawnImage(window, res::IDC_PREVIEW);
    QCOMPARE(red.size(), size);
    QCOMPARE(red.pixelColor(1, 0), QColor(255, 0, 0));
    QCOMPARE(red.pixelColor(2, 0), expectedBackground);

    draws = false;
    window.RedrawDlgItem(res::IDC_PREVIEW);
    QCOMPARE(qt::OwnerDrawnImage(window, res::IDC_PREVIEW), red);
  }

  // What the user types into a multi-line edit comes back as typed, beside the separators it was
  // given: Enter breaks the line with a line feed, Backspace joins what a paragraph separator split.
  void aMultiLineEditGivesBackWhatWasTypedBesideItsSeparators() {
    CDialog editor(res::DialogTemplateOf(res::IDD_SUBSET));
    editor.CreateModeless();
    editor.SetDlgItemText(res::IDC_SUBSET_TEXT, u"가\u2029나\u00A0다\u2028라");
    auto* edit = qt::ItemOf<QPlainTextEdit>(editor, res::IDC_SUBSET_TEXT);
    QVERIFY(edit != nullptr);
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(3);  // after 나
    edit->setTextCursor(cursor);
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);  // Enter alone presses 확인
    QTest::keyClicks(edit, QStringLiteral("x"));
    QCOMPARE(ToQString(editor.GetDlgItemText(res::IDC_SUBSET_TEXT)), QStringLiteral("가\u2029나\nx\u00A0다\u2028라"));
    cursor.setPosition(2);  // the start of the paragraph of 나
    edit->setTextCursor(cursor);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(ToQString(editor.GetDlgItemText(res::IDC_SUBSET_TEXT)), QStringLiteral("가나\nx\u00A0다\u2028라"));
  }

  // The colour popup by the keyboard alone: Space on the swatch opens it on its first link, Tab
  // goes from link to link, Space and Enter follow them, Esc closes it and the focus is back on
  // the swatch.
  void theColourPopupIsUsedByTheKeyboard() {
    CRunefaceDlg window(Services());
    WhenAccountDialogOpens(window, [](CUserDlg& dialog) { dialog.SendCommand(IDOK); });
    test::WhenActiveModal(window, [&] {
      QWidget* swatch = qt::ItemOf(window, res::IDC_COLOUR_SWATCH);
      CColorDlg& popup = *window.ColourPopup();
      const auto press = [](int key) { QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key)); };
      const auto focused = [&popup](int id) { return QApplication::focusWidget() == qt::ItemOf(popup, id); };
      swatch->setFocus();
      press(Qt::Key_Space);
      QVERIFY(popup.IsWindowVisible());
      QVERIFY(focused(res::IDC_PALETTE_LOAD));
      press(Qt::Key_Tab);
      QVERIFY(focused(res::IDC_PALETTE_CHOOSE));
      press(Qt::Key_Tab);
      QVERIFY(focused(res::IDC_PALETTE_LOAD));
      press(Qt::Key_Backtab);
      QVERIFY(focused(res::IDC_PALETTE_CHOOSE));
      s_->dialogs.colours.push_back(RGB(0, 0, 255));
      press(Qt::Key_Space);  // 고르기...
      QCOMPARE(window.Glyphs()->colours.Colour(), gdi::COLORREF{RGB(0, 0, 255)});
      QVERIFY(!popup.IsWindowVisible());

      swatch->setFocus();
      press(Qt::Key_Return);  // opens it too
      QVERIFY(popup.IsWindowVisible());
      press(Qt::Key_Return);  // 불러오기..., cancelled
      QCOMPARE(s_->dialogs.openedIn.size(), std::size_t{1});
      swatch->setFocus();
      press(Qt::Key_Space);
      QVERIFY(popup.IsWindowVisible());
      press(Qt::Key_Escape);
      QVERIFY(!popup.IsWindowVisible());
      QCOMPARE(QApplication::focusWidget(), swatch);
      window.SendCommand(IDOK);
    });
    window.DoModal();
  }

  void mainWindowEndsWithoutShowingWhenTheAccountDialogIsCancelled() {
    CRunefaceDlg window(Services());
    // Registered ahead of DoModal, which opens the account dialog during its own start-up and
    // returns only when the run is over. reject() is what Esc does in a Qt dialog.
    WhenAccountDialogOpens(window, [](CUserDlg& dialog) { qt::WindowOf(dialog)->reject(); });
    QCOMPARE(window.DoModal(), int{IDCANCEL});
    QVERIFY(!window.IsWindowVisible());
    QVERIFY(s_->state->EmoticonFolder.empty());
  }

  void mainWindowShowsTheChosenIdAndReady() {
    CRunefaceDlg window(Services());
    WhenAccountDialogOpens(window, [](CUserDlg& dialog) {
      QCOMPARE(ToQString(dialog.GetDlgItemText(res::IDC_USER_ID)), QStringLiteral("demo"));
      dialog.SendCommand(IDOK);
    });
    test::WhenActiveModal(window, [&window] {
      QVERIFY(window.IsWindowVisible());
      QCOMPARE(ToQString(window.StatusBar()->GetText(0)), QStringLiteral("demo"));
      QCOMPARE(ToQString(window.StatusBar()->GetText(1)), QStringLiteral("준비"));
      // The bar lies along the bottom of the client area and spans it.
      const gdi::RECT bar = window.GetDlgItemRect(res::IDC_STATUS_BAR);
      QCOMPARE(bar.left, 0);
      QCOMPARE(bar.right, window.GetClientRect().right);
      QCOMPARE(bar.bottom, window.GetClientRect().bottom);
      QVERIFY(window.IsMenuItemChecked(res::ID_OPTION_EXCLUDE_SLASH));
      window.SendCommand(IDOK);  // "끝내기"
    });
    QCOMPARE(window.DoModal(), int{IDOK});
    QCOMPARE(s_->state->EmoticonFolder, DemoAccount() / "Emoticons");
  }

  void changingTheUserOpensAnEmptyDialogAndCancelKeepsTheAccount() {
    CRunefaceDlg window(Services());
    WhenAccountDialogOpens(window, [](CUserDlg& dialog) { dialog.SendCommand(IDOK); });
    test::WhenActiveModal(window, [this, &window] {
      WhenAccountDialogOpens(window, [](CUserDlg& dialog) {
        QCOMPARE(ToQString(dialog.GetDlgItemText(res::IDC_USER_ID)), QString());
        qt::WindowOf(dialog)->reject();
      });
      qt::MenuActionOf(window, res::ID_FILE_CHANGE_USER)->trigger();
      QCOMPARE(ToQString(window.StatusBar()->GetText(0)), QStringLiteral("demo"));
      QCOMPARE(s_->state->EmoticonFolder, DemoAccount() / "Emoticons");
      qt::WindowOf(window)->reject();  // Esc ends the program too
    });
    QCOMPARE(window.DoModal(), int{IDCANCEL});
  }

  void choosingAnAccountOffersToBackUpItsOneCharacterEmoticons() {
    const fs::path emoticons = DemoAccount() / "Emoticons";
    test::WriteBytes(CataloguePath(emoticons),
                     test::Utf16Le(std::u16string(kCatalogueHeader) + FormatItemLine(u"a", u"false", u"f1") +
                                   FormatItemLine(u"ㅋㅋ", u"false", u"laugh") + std::u16string(kCatalogueFooter)));
    test::WriteBytes(emoticons / "f1.bmp", "picture");
    s_->messages.Answer(IDYES);
    CRunefaceDlg window(Services());
    WhenAccountDialogOpens(window, [](CUserDlg& dialog) { dialog.SendCommand(IDOK); });
    test::WhenActiveModal(window, [&window] { window.SendCommand(IDOK); });
    window.DoModal();
    QCOMPARE(s_->messages.shown.size(), std::size_t{1});
    QVERIFY(s_->messages.shown[0].text.starts_with(u"기존의 한글자 이모티콘이 1개 존재합니다."));
    QVERIFY(fs::exists(emoticons / "Backup" / "f1.bmp"));
    QVERIFY(test::ReadUtf16Le(CataloguePath(emoticons)) ==
            std::u16string(kCatalogueHeader) + FormatItemLine(u"ㅋㅋ", u"false", u"laugh") + std::u16string(kCatalogueFooter));
  }

  void theSlashOptionAndRemoveAreReachedFromTheMenu() {
    const fs::path emoticons = DemoAccount() / "Emoticons";
    test::WriteBytes(emoticons / "_QV!00000000.bmp", "generated");
    CRunefaceDlg window(Services());
    WhenAccountDialogOpens(window, [](CUserDlg& dialog) { dialog.SendCommand(IDOK); });
    test::WhenActiveModal(window, [this, &window] {
      qt::MenuActionOf(window, res::ID_OPTION_EXCLUDE_SLASH)->trigger();
      QVERIFY(!window.IsMenuItemChecked(res::ID_OPTION_EXCLUDE_SLASH));
      QVERIFY(!window.Glyphs()->slash.m_checked);
      qt::MenuActionOf(window, res::ID_OPTION_EXCLUDE_SLASH)->trigger();
      QVERIFY(window.Glyphs()->slash.m_checked);

      qt::MenuActionOf(window, res::IDC_REMOVE)->trigger();  // answered No: nothing happens
      s_->messages.Answer(IDYES);
      window.SendCommand(res::IDC_REMOVE);
      window.SendCommand(IDOK);
    });
    window.DoModal();
    QCOMPARE(s_->messages.shown.size(), std::size_t{3});
    QVERIFY(s_->messages.shown[0].text == u"이모티콘 글꼴을 삭제하시겠습니까?");
    QCOMPARE(s_->messages.shown[0].flags, unsigned{MB_YESNO | MB_ICONQUESTION});
    QVERIFY(s_->messages.shown[2].text == u"삭제 완료");
    QVERIFY(!fs::exists(emoticons / "_QV!00000000.bmp"));
    QVERIFY(fs::exists(emoticons / "laugh.bmp"));
    QVERIFY(test::ReadUtf16Le(CataloguePath(emoticons)).find(u"name=\"/ㅋㅋ\"") != std::u16string::npos);
  }

  void fileFiltersReadAsQtFilters() {
    QCOMPARE(QtNameFilters(FontFileFilter()),
             QStringList({QStringLiteral("모든 파일 (*.*) (*)"),
                          QStringLiteral("모든 글꼴 (*.eot;*.ttf;*.otf;*.ttc;*.otc;*.woff;*.woff2) "
                                         "(*.eot *.ttf *.otf *.ttc *.otc *.woff *.woff2)"),
                          QStringLiteral("웹폰트 (*.eot;*.woff;*.woff2) (*.eot *.woff *.woff2)"),
                          QStringLiteral("트루타입 (*.ttf) (*.ttf)"), QStringLiteral("오픈타입 (*.otf) (*.otf)"),
                          QStringLiteral("글꼴 모음 (*.ttc;*.otc) (*.ttc *.otc)")}));
  }

  // A full path typed into the name box: the next dialog without a folder of its own opens in the
  // chosen file's folder, and its filter list reads as the filter string writes it.
  void theOpenFileDialogRemembersTheFolderOfTheChosenFile() {
    const fs::path shown = s_->dir.path() / "shown";
    const fs::path elsewhere = s_->dir.path() / "elsewhere";
    fs::create_directories(shown);
    fs::create_directories(elsewhere);
    const fs::path typed = elsewhere / "title14.eot";
    test::WriteBytes(typed, "x");
    QtCommonDialogs dialogs(nullptr);
    QObject waits;
    // Whatever a failed check leaves open is closed, so that no dialog hangs the test.
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    closer.start(test::kWatchdogDelay);

    test::WhenActiveModal<QFileDialog>(waits, [typed](QFileDialog& dialog) {
      auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY(name != nullptr);
      name->setText(QString::fromStdString(typed.string()));
      static_cast<QDialog&>(dialog).accept();  // the Open button
    });
    const auto chosen = dialogs.OpenFile(FontFileFilter(), shown);
    QVERIFY(chosen == typed);

    QString openedIn;
    QStringList filterLabels;
    test::WhenActiveModal<QFileDialog>(waits, [&](QFileDialog& dialog) {
      openedIn = dialog.directory().absolutePath();
      if (const auto* list = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        for (int i = 0; i < list->count(); ++i) filterLabels.append(list->itemText(i));
      }
      dialog.reject();
    });
    QVERIFY(!dialogs.OpenFile(kSubsetFileFilter, fs::path()));
    QCOMPARE(openedIn, QString::fromStdString(elsewhere.string()));
    QCOMPARE(filterLabels, QStringList({QStringLiteral("모든 파일 (*.*)"), QStringLiteral("텍스트 파일 (*.txt)")}));
  }

  // The font dialog opens on the Korean writing system: only families that draw Hangul, and a
  // Hangul sample.
  void theFontDialogOpensOnTheKoreanWritingSystem() {
    QtCommonDialogs dialogs(nullptr);
    QObject waits;
    QString system;
    QStringList texts;
    QStringList families;
    QFont opened;
    test::WhenActiveModal<QFontDialog>(waits, [&](QFontDialog& dialog) {
      opened = dialog.currentFont();
      if (const auto* list = dialog.findChild<QComboBox*>()) system = list->currentText();
      for (const auto* edit : dialog.findChildren<QLineEdit*>()) texts.append(edit->text());
      if (const auto* view = dialog.findChild<QListView*>()) {
        for (int row = 0; row < view->model()->rowCount(); ++row) families.append(view->model()->index(row, 0).data().toString());
      }
      dialog.reject();
    });
    // The start font, "굴림" in its regular weight, opens as the family that draws it.
    gdi::LOGFONTW gulim = LogFontForFace(u"굴림", -12);
    QVERIFY(!dialogs.ChooseFont(&gulim));
    QCOMPARE(opened.family(), QFontInfo(QFont(QStringLiteral("NanumGothic"))).family());
    QVERIFY(!opened.bold());
    QCOMPARE(system, QFontDatabase::writingSystemName(QFontDatabase::Korean));
    QVERIFY2(texts.contains(QFontDatabase::writingSystemSample(QFontDatabase::Korean)), qPrintable(texts.join(u'|')));
    QVERIFY2(families.contains(QStringLiteral("NanumGothic")) || families.contains(QStringLiteral("나눔고딕")),
             qPrintable(families.join(u'|')));
    QVERIFY2(!families.contains(QStringLiteral("DejaVu Sans")), qPrintable(families.join(u'|')));
  }

  // Pressed 확인 untouched, the font dialog gives back the font it opened on: its family, size
  // and style.
  void theFontDialogGivesBackTheFontItOpenedOn_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    // Weight 0 means "don't care" and must come back as 0, not as the 400 that it is drawn with.
    QTest::newRow("굴림, regular") << QStringLiteral("굴림") << -12 << 0 << false << false;
    // Pixel heights that are no whole number of points catch rounding: at 96 DPI, 10 pixels are
    // 7.5 points, and rounding to 8 points would return 11 pixels.
    QTest::newRow("굴림, 10 pixels") << QStringLiteral("굴림") << -10 << 400 << false << false;
    QTest::newRow("굴림, bold") << QStringLiteral("굴림") << -16 << 700 << false << false;
    QTest::newRow("굴림, italic") << QStringLiteral("굴림") << -14 << 400 << true << false;
    QTest::newRow("NanumGothic, bold italic") << QStringLiteral("NanumGothic") << -27 << 700 << true << false;
    // Opens as bold, yet 800 must be returned and not the 700 of plain bold.
    QTest::newRow("NanumGothic, extra bold") << QStringLiteral("NanumGothic") << -13 << 800 << false << false;
    QTest::newRow("바탕, underlined") << QStringLiteral("바탕") << -18 << 400 << false << true;
    QTest::newRow("NanumMyeongjo, 5 pixels") << QStringLiteral("NanumMyeongjo") << -5 << 400 << false << false;
  }
  void theFontDialogGivesBackTheFontItOpenedOn() {
    QFETCH(QString, face);
    QFETCH(int, height);
    QFETCH(int, weight);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    // Qt's own texts in Korean, as the program has them: Qt then names a weight in Korean.
    QTranslator korean;
    QVERIFY(korean.load(QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&korean);
    // Runs however the function is left, also when a check returns early, so the translation does
    // not reach later tests.
    const auto untranslated = qScopeGuard([&korean] { QCoreApplication::removeTranslator(&korean); });
    QtCommonDialogs dialogs(nullptr);
    QObject waits;
    QFont opened;
    test::WhenActiveModal<QFontDialog>(waits, [&opened](QFontDialog& dialog) {
      opened = dialog.currentFont();
      dialog.accept();
    });
    gdi::LOGFONTW start = LogFontForFace(ToU16(face), height);
    start.lfWeight = weight;
    start.lfItalic = italic ? 1 : 0;
    start.lfUnderline = underline ? 1 : 0;
    const auto chosen = dialogs.ChooseFont(&start);
    // Checked first, as the lines below dereference it.
    QVERIFY(chosen);
    // It opens on the family's style nearest to the font's weight.
    QCOMPARE(opened.bold(), weight >= 700);
    const gdi::FontHandle before = gdi::CreateFontIndirectW(start);
    const gdi::FontHandle after = gdi::CreateFontIndirectW(*chosen);
    QVERIFY(before && after);
    // The requested face name survives even where another family draws it; the next check compares
    // the families that really draw.
    QCOMPARE(ToQString(gdi::FaceNameOf(*chosen)), face);
    QCOMPARE(ToQString(gdi::ActualFamilyOf(*after)), ToQString(gdi::ActualFamilyOf(*before)));
    QCOMPARE(chosen->lfHeight, height);
    QCOMPARE(chosen->lfWeight, weight);
    QCOMPARE(chosen->lfItalic != 0, italic);
    QCOMPARE(chosen->lfUnderline != 0, underline);
    // No row asks for strike-out, so the dialog must not switch it on.
    QCOMPARE(chosen->lfStrikeOut, gdi::BYTE{0});
  }

  void mainWindowHasEveryControlAndTheMenuCommands() {
    CRunefaceDlg window(Services());
    WhenAccountDialogOpens(window, [](CUserDlg& dialog) { qt::WindowOf(dialog)->reject(); });
    // The cancelled account dialog ends the run at once; the window's controls, menu and texts can
    // still be read afterwards.
    window.DoModal();
    // Written as numbers instead of the names from the resource header, so a changed constant
    // shows up here.
    for (int id : {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017}) {
      QVERIFY2(window.HasDlgItem(id), qPrintable(QString::number(id)));
    }
    for (int command : {1001, 1002, 1003, 1012, 32782, 1, 32775, 32773, 32772, 16}) {
      QVERIFY2(window.HasMenuItem(command), qPrintable(QString::number(command)));
    }
    QCOMPARE(ToQString(window.GetWindowText()), QStringLiteral("Runeface"));
    QCOMPARE(ToQString(window.GetDlgItemText(1004)), QStringLiteral("적용(&G)"));
    auto* showButton = qt::ItemOf<QPushButton>(window, 1013);
    // The null test comes first, so a missing button fails the check instead of crashing. As the
    // default button it is the one that Enter presses.
    QVERIFY(showButton != nullptr && showButton->isDefault());
    // Positions follow the dialog units of the template.
    QVERIFY(window.GetDlgItemRect(1001) == window.MapDialogRect(gdi::RECT{191, 11, 191 + 81, 11 + 22}));
  }
};

}  // namespace rf

int main(int argc, char* argv[]) {
  // Must precede the QApplication, which picks its platform plugin while it is constructed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  rf::WindowsTest test;
  // Returns the number of failed tests, so the process exits with 0 only when all have passed.
  return QTest::qExec(&test, argc, argv);
}

#include "windows_test.moc"
