#include "ui/runeface_dlg.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include "catalogue/existing_emoticons.h"
#include "imaging/preview_strip.h"
#include "platform/qt/qt_text.h"
#include "res/resource_ids.h"
#include "runeface_version.h"
#include "platform/qt/controls.h"
#include "ui/about_dlg.h"
#include "ui/preview_frame.h"
#include "ui/subset_dlg.h"
#include "ui/qt_common_dialogs.h"
#include "ui/status_bar_progress.h"
#include "ui/user_dlg.h"

namespace rf {

CRunefaceDlg::CRunefaceDlg(MainWindowServices services, QWidget* parent)
    : CDialog(res::IDD_RUNEFACE_DIALOG, parent), services_(services) {
  m_hIcon = LoadIconResource(res::IDR_MAINFRAME);
}

CRunefaceDlg::~CRunefaceDlg() {
  // In this order: the status bar, the colour palette, then the emoticon set, the colour
  // settings and the font.
  m_pStatusBar.reset();
  m_pColorDlg.reset();
  m_pFontChooser.reset();
  m_pGlyphs.reset();
}

QWidget* CRunefaceDlg::CreateCustomControl(const res::ControlTemplate& control, QWidget* parent) {
  if (control.id == res::IDC_PREVIEW) return new PreviewFrame([this](QSize size) { return PreviewImage(size); }, parent);
  return nullptr;
}

bool CRunefaceDlg::OnInitDialog() {
  setWindowIcon(m_hIcon);
  m_comboSize = Item<QComboBox>(res::IDC_SIZE);
  m_comboSmoothing = Item<QComboBox>(res::IDC_SMOOTHING);

  // The face label on white; the swatch with a hand cursor.
  if (QWidget* label = GetDlgItem(res::IDC_FACE_NAME)) {
    label->setAutoFillBackground(true);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, Qt::white);
    label->setPalette(colours);
  }
  if (QWidget* swatch = GetDlgItem(res::IDC_COLOUR_SWATCH)) {
    swatch->setAutoFillBackground(true);
    swatch->setCursor(Qt::PointingHandCursor);
  }
  if (services_.dialogs == nullptr) {
    ownCommonDialogs_ = std::make_unique<QtCommonDialogs>(this);
    services_.dialogs = ownCommonDialogs_.get();
  }

  m_pGlyphs = std::make_unique<GlyphSetup>(CatalogueContext{services_.state.EmoticonFolder, services_.messages},
                                           [this] { RefreshFontControls(); });
  m_pFontChooser = std::make_unique<FontChooser>(
      m_pGlyphs->font, FontChooserContext{services_.messages, *services_.dialogs, services_.t2embed,
                                          services_.state.ProgramFolder, m_bFirstFontFile});
  m_pColorDlg = std::make_unique<CColorDlg>(
      CColorDlg::Context{m_pGlyphs->colours, *services_.dialogs, services_.messages, services_.state.ProgramFolder,
                         m_bFirstPaletteFile,
                         [this] {
                           QWidget* swatch = GetDlgItem(res::IDC_COLOUR_SWATCH);
                           return swatch != nullptr ? QRect(swatch->mapToGlobal(QPoint(0, 0)), swatch->size()) : QRect();
                         },
                         [this] { OnColoursChanged(); }},
      this);
  m_pColorDlg->CreateModeless();
  PaintSwatch();

  m_pStatusBar = std::make_unique<CRFStatusBarCtrl>();
  m_pStatusBar->Create(Client(), 0);

  if (!RunAccountDialog(true)) {
    // Cancelled at start-up: the window is never shown and the program ends.
    EndDialog(res::IDCANCEL);
  }
  m_pStatusBar->SetupParts();
  FillStyleLists();

  m_strPreviewText = std::u16string(kDefaultPreviewText);
  SetDlgItemText(res::IDC_PREVIEW_TEXT, ToQString(m_strPreviewText));
  m_pGlyphs->UseStartFont();
  RefreshFontControls();
  m_pStatusBar->SetText(1, QStringLiteral("준비"));
  m_pGlyphs->MakeEmoticonSet();
  return true;
}

QImage CRunefaceDlg::PreviewImage(QSize size) const {
  if (!m_pGlyphs || !m_pColorDlg) return {};  // still being built
  const int width = size.width();
  const int height = size.height();
  const std::vector<std::uint8_t> rgb = DrawPreviewControl(m_pGlyphs->Set(), width, height, m_strPreviewText, m_pGlyphs->Sources());
  if (rgb.empty()) return {};
  QImage shown(width, height, QImage::Format_RGB888);
  for (int y = 0; y < height; ++y) std::copy_n(&rgb[static_cast<std::size_t>(y) * width * 3], width * 3, shown.scanLine(y));
  return shown;
}

void CRunefaceDlg::DrawPreview() {
  if (auto* preview = Item<PreviewFrame>(res::IDC_PREVIEW)) preview->Redraw();
}

void CRunefaceDlg::InvalidatePreview() {
  if (QWidget* preview = GetDlgItem(res::IDC_PREVIEW)) preview->update();
}

void CRunefaceDlg::PaintSwatch() {
  QWidget* swatch = GetDlgItem(res::IDC_COLOUR_SWATCH);
  if (swatch == nullptr || !m_pColorDlg) return;
  // The single colour's brush, or white with the palette's name in random-palette mode.
  const GlyphColours& colours = m_pGlyphs->colours;
  QPalette palette = swatch->palette();
  palette.setColor(QPalette::Window, colours.m_randomPalette ? QColor(Qt::white) : m_pColorDlg->m_brush);
  swatch->setPalette(palette);
  SetDlgItemText(res::IDC_COLOUR_SWATCH, colours.m_randomPalette ? ToQString(colours.m_paletteName) : QString());
}

void CRunefaceDlg::OnColoursChanged() {
  PaintSwatch();
  if (EmoticonSet* set = m_pGlyphs->Set()) set->AssignColours();
  DrawPreview();
}

void CRunefaceDlg::OpenWebPage(std::u16string_view address) {
  if (services_.shell.Run(u"iexplore.exe", address)) return;
  if (services_.shell.Open(address)) return;
  services_.messages.Show(u"홈페이지를 열수 없습니다.", MB_ICONERROR | MB_OK);
}

bool CRunefaceDlg::RunAccountDialog(bool prefillLastUser) {
  CUserDlg dialog(services_.state, services_.messages, m_pStatusBar.get(), this);
  dialog.PrefillLastUser = prefillLastUser;
  dialog.AccountChosen = [this] { CheckExistingEmoticons(CatalogueContext{services_.state.EmoticonFolder, services_.messages}); };
  return dialog.DoModal() == res::IDOK;
}

bool CRunefaceDlg::OnCommand(int id, int notifyCode) {
  switch (id) {
    case res::IDC_LOAD_FONT_FILE:
      m_pFontChooser->LoadFontFile();
      break;
    case res::IDC_CHOOSE_FONT:
      m_pFontChooser->ChooseInstalledFont();
      break;
    case res::IDC_APPLY:
      ApplyCurrentFont();
      break;
    case res::IDC_EDIT_SUBSET:
      if (EmoticonSet* set = m_pGlyphs->Set()) {
        CSubsetDlg editor(*set, *services_.dialogs, services_.messages, services_.state.ProgramFolder, this);
        editor.DoModal();
      }
      break;
    case res::IDC_COLOUR_SWATCH:
      if (notifyCode == STN_CLICKED) m_pColorDlg->ShowPopup();
      break;
    case res::IDM_ABOUTBOX: {
      CAboutDlg about(services_.shell, services_.messages, [this] { OpenWebPage(RUNEFACE_HOMEPAGE); }, this);
      about.DoModal();
      break;
    }
    case res::IDC_BOLD:
    case res::IDC_SIZE:
    case res::IDC_ITALIC:
    case res::IDC_SMOOTHING:
      OnStyleCommand(id, notifyCode);
      break;
    case res::IDC_REMOVE:
      RemoveGeneratedEmoticons();
      break;
    case res::IDC_SHOW_PREVIEW:
      m_strPreviewText = ToU16(GetDlgItemText(res::IDC_PREVIEW_TEXT));
      DrawPreview();
      break;
    case res::IDC_RESET_FONT:
      m_pGlyphs->font.ResetFont();
      break;
    case res::ID_HELP_ONLINE:
      OpenWebPage(RUNEFACE_HELP_PAGE);
      break;
    case res::ID_HELP_HOMEPAGE:
      OpenWebPage(RUNEFACE_HOMEPAGE);
      break;
    case res::ID_OPTION_EXCLUDE_SLASH:
      ToggleSlashOption();
      break;
    case res::ID_FILE_CHANGE_USER:
      RunAccountDialog(false);
      break;
    default:
      break;
  }
  // A command may have changed what the preview shows (the subset editor, a font dialog, a font
  // that failed to load): it is drawn again from the current state at the next paint.
  InvalidatePreview();
  return CDialog::OnCommand(id, notifyCode);
}

void CRunefaceDlg::ToggleSlashOption() {
  SlashOption& slash = m_pGlyphs->slash;
  slash.m_checked = !slash.m_checked;
  CheckMenuItem(res::ID_OPTION_EXCLUDE_SLASH, slash.m_checked);
  RefreshFontControls();
}

void CRunefaceDlg::ApplyCurrentFont() {
  if (services_.messages.Show(u"현재 글꼴을 적용 하시겠습니까?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  EmoticonSet* set = m_pGlyphs->Set();
  if (set == nullptr) return;
  StatusBarProgress progress(*m_pStatusBar);
  set->Apply(ApplyInputs{m_pGlyphs->Sources(), progress, {}});
}

void CRunefaceDlg::RemoveGeneratedEmoticons() {
  if (services_.messages.Show(u"이모티콘 글꼴을 삭제하시겠습니까?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  if (EmoticonSet* set = m_pGlyphs->Set()) set->RemoveGenerated();
}

}  // namespace rf
