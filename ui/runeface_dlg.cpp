#include "ui/runeface_dlg.h"

#include "catalogue/existing_emoticons.h"
#include "imaging/preview_strip.h"
#include "platform/dialog/system_dialogs.h"
#include "res/resource_ids.h"
#include "res/dialog_templates.h"
#include "runeface_version.h"
#include "ui/effects_dlg.h"
#include "ui/fallback_face_dlg.h"
#include "ui/about_dlg.h"
#include "ui/subset_dlg.h"
#include "ui/status_bar_progress.h"
#include "ui/user_dlg.h"

namespace rf {

CRunefaceDlg::CRunefaceDlg(MainWindowServices services, CDialog* parent)
    : CDialog(res::DialogTemplateOf(res::IDD_RUNEFACE_DIALOG), parent), services_(services) {}

CRunefaceDlg::~CRunefaceDlg() {
  // In this order: the status bar, the colour palette, then the emoticon set, the colour
  // settings and the font.
  m_pStatusBar.reset();
  // The palette and the font chooser were given the common dialogs and parts of m_pGlyphs. Freeing
  // them here, in the destructor's body, ends them before ownCommonDialogs_, which as the last
  // member declared would otherwise be destroyed first.
  m_pColorDlg.reset();
  m_pFontChooser.reset();
  m_pGlyphs.reset();
}

bool CRunefaceDlg::OnInitDialog() {
  SetIcon(res::IDR_MAINFRAME);
  SetDlgItemPaint(res::IDC_PREVIEW,
                  [this](gdi::DeviceContext& dc, int width, int height) { return PaintPreview(dc, width, height); });
  if (HasDlgItem(res::IDC_FONT_SIZE)) m_comboSize = std::make_unique<CComboBox>(*this, res::IDC_FONT_SIZE);
  if (HasDlgItem(res::IDC_SMOOTHING)) m_comboSmoothing = std::make_unique<CComboBox>(*this, res::IDC_SMOOTHING);

  // The face label black on white, whatever the desktop's colours; the swatch with a hand cursor.
  SetDlgItemColours(res::IDC_FACE_NAME, gdi::kBlack, gdi::kWhite);
  SetDlgItemCursor(res::IDC_COLOUR_SWATCH, Cursor::Hand);
  if (services_.dialogs == nullptr) {
    ownCommonDialogs_ = CreateSystemCommonDialogs(*this);
    services_.dialogs = ownCommonDialogs_.get();
  }

  m_pGlyphs = std::make_unique<GlyphSetup>(CatalogueContext{services_.state.EmoticonFolder, services_.messages},
                                           [this] { RefreshFontControls(); });
  firstFolders_ = FirstDialogFoldersOfThisRun(services_.state.ProgramFolder, services_.state.Env());
  m_pFontChooser = std::make_unique<FontChooser>(
      m_pGlyphs->font,
      FontChooserContext{services_.messages, services_.dialogs, services_.t2embed, firstFolders_.fontFiles, m_bFirstFontFile});
  m_pColorDlg = std::make_unique<CColorDlg>(
      CColorDlg::Context{m_pGlyphs->colours, *services_.dialogs, services_.messages, firstFolders_.otherFiles,
                         m_bFirstPaletteFile, [this] { return GetDlgItemScreenRect(res::IDC_COLOUR_SWATCH); },
                         [this] { OnColoursChanged(); }, [this] { SetDlgItemFocus(res::IDC_COLOUR_SWATCH); }},
      this);
  m_pColorDlg->CreateModeless();
  PaintSwatch();
  // A font file dropped on the window is loaded as 글꼴파일 불러오기 would load it; of several,
  // the first.
  AcceptDroppedFiles([this](const std::vector<std::filesystem::path>& files) { m_pFontChooser->LoadFontFileAt(files.front()); });

  m_pStatusBar = std::make_unique<CRFStatusBarCtrl>();
  m_pStatusBar->Create(*this, res::IDC_STATUS_BAR);

  if (!RunAccountDialog(true)) {
    // Cancelled at start-up: the window is never shown and the program ends.
    EndDialog(IDCANCEL);
  }
  m_pStatusBar->SetupParts(res::IDC_STATUS_PROGRESS);
  FillStyleLists();

  m_strPreviewText = std::u16string(kDefaultPreviewText);
  SetDlgItemText(res::IDC_PREVIEW_TEXT, m_strPreviewText);
  m_pGlyphs->UseStartFont();
  RefreshFontControls();
  m_pStatusBar->SetText(1, u"준비");
  m_pGlyphs->MakeEmoticonSet();
  return true;
}

// The null tests let this run before OnInitDialog has made the status bar and the palette.
void CRunefaceDlg::OnDpiChanged() {
  if (m_pStatusBar) m_pStatusBar->LayOutParts(res::IDC_STATUS_PROGRESS);
  // The popup is placed anew each time it shows; one that is open now goes with the window.
  if (m_pColorDlg && m_pColorDlg->IsWindowVisible()) m_pColorDlg->ShowPopup();
}

bool CRunefaceDlg::PaintPreview(gdi::DeviceContext& dc, int width, int height) const {
  if (!m_pGlyphs || !m_pColorDlg) return false;  // still being built
  return DrawPreviewControl(dc, width, height, m_pGlyphs->Set(), m_strPreviewText, m_pGlyphs->Sources());
}

void CRunefaceDlg::DrawPreview() { RedrawDlgItem(res::IDC_PREVIEW); }

void CRunefaceDlg::InvalidatePreview() { InvalidateDlgItem(res::IDC_PREVIEW); }

void CRunefaceDlg::PaintSwatch() {
  if (!HasDlgItem(res::IDC_COLOUR_SWATCH) || !m_pColorDlg) return;
  // The single colour's brush, or white with the palette's name in black in random-palette mode.
  const GlyphColours& colours = m_pGlyphs->colours;
  SetDlgItemColours(res::IDC_COLOUR_SWATCH, gdi::kBlack, colours.RandomPalette() ? gdi::kWhite : m_pColorDlg->m_brush);
  SetDlgItemText(res::IDC_COLOUR_SWATCH, colours.RandomPalette() ? colours.PaletteName() : std::u16string());
}

// The set takes its new colours before the redraw, because PaintPreview passes that same set to
// the drawing code. While there is no set, just the swatch and the preview are updated.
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
  // The folder is read when the function runs, not when it is assigned. By then the dialog has
  // stored the new account's folder, so the check covers the account just chosen.
  dialog.AccountChosen = [this] { CheckExistingEmoticons(CatalogueContext{services_.state.EmoticonFolder, services_.messages}); };
  return dialog.DoModal() == IDOK;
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
      EditSubset();
      break;
    case res::ID_FILE_SAVE_STYLE:
      SaveStyle();
      break;
    case res::ID_FILE_LOAD_STYLE:
      LoadStyle();
      break;
    case res::IDC_COLOUR_SWATCH:
      if (notifyCode == STN_CLICKED) m_pColorDlg->ShowPopup();
      break;
    case res::IDM_ABOUTBOX:
      RunAboutBox();
      break;
    case res::IDC_BOLD:
    case res::IDC_FONT_SIZE:
    case res::IDC_ITALIC:
    case res::IDC_SMOOTHING:
      OnStyleCommand(id, notifyCode);
      break;
    case res::IDC_REMOVE:
      RemoveGeneratedEmoticons();
      break;
    case res::IDC_SHOW_PREVIEW:
      m_strPreviewText = GetDlgItemText(res::IDC_PREVIEW_TEXT);
      DrawPreview();
      break;
    case res::IDC_RESET_FONT:
      // The effects go with the rest of the style; the font's reset redraws the preview.
      m_pGlyphs->effects = NoEffects();
      m_pGlyphs->font.ResetFont();
      break;
    case res::ID_OPTION_EFFECTS: {
      // The preview shows each change while the dialog is open, and what 취소 gives back.
      CEffectsDlg dialog(
          m_pGlyphs->effects, *services_.dialogs, [this] { DrawPreview(); }, this);
      dialog.Run();
      break;
    }
    case res::ID_OPTION_FALLBACK_FACE: {
      // The faces are asked of the system once: the list of a system with many takes a while.
      if (!m_fallbackFaces) m_fallbackFaces = FallbackFaceChoices();
      CFallbackFaceDlg dialog(m_pGlyphs->font.FallbackFace(), *m_fallbackFaces, this);
      if (dialog.DoModal() == IDOK) m_pGlyphs->font.SetFallbackFace(dialog.Chosen());
      break;
    }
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

bool CRunefaceDlg::OnSysCommand(int command) {
  // The system keeps the lowest four bits of a command for itself.
  if ((command & 0xFFF0) != res::IDM_ABOUTBOX) return CDialog::OnSysCommand(command);
  RunAboutBox();
  return true;
}

void CRunefaceDlg::RunAboutBox() {
  CAboutDlg about(
      services_.shell, services_.messages, [this] { OpenWebPage(RUNEFACE_HOMEPAGE); }, this);
  about.DoModal();
}

// The glyph setup holds the option's state and the menu's check mark is set from it, never read
// back.
void CRunefaceDlg::ToggleSlashOption() {
  SlashOption& slash = m_pGlyphs->slash;
  slash.m_checked = !slash.m_checked;
  CheckMenuItem(res::ID_OPTION_EXCLUDE_SLASH, slash.m_checked);
  RefreshFontControls();
}

bool CRunefaceDlg::AskBeforeRun(std::u16string_view question) {
  if (services_.messages.Show(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  // The run keeps the window from its event loop: what the question covered is painted now, not
  // once the run has ended.
  RedrawWindow();
  return true;
}

void CRunefaceDlg::ApplyCurrentFont() {
  if (!AskBeforeRun(u"현재 글꼴을 적용 하시겠습니까?")) return;
  EmoticonSet* set = m_pGlyphs->Set();
  if (set == nullptr) return;
  StatusBarProgress progress(*m_pStatusBar);
  set->Apply(ApplyInputs{m_pGlyphs->Sources(), progress, {}});
}

void CRunefaceDlg::EditSubset() {
  EmoticonSet* set = m_pGlyphs->Set();
  if (set == nullptr) return;
  CSubsetDlg editor(*set, *services_.dialogs, services_.messages, firstFolders_.otherFiles, this);
  // What the preview box holds now, shown or about to be: its characters that the subset lacks
  // are one 추가 away.
  editor.SetTextToAdd(set->Lacking(GetDlgItemText(res::IDC_PREVIEW_TEXT)));
  editor.DoModal();
}

void CRunefaceDlg::RemoveGeneratedEmoticons() {
  if (!AskBeforeRun(u"이모티콘 글꼴을 삭제하시겠습니까?")) return;
  if (EmoticonSet* set = m_pGlyphs->Set()) set->RemoveGenerated();
}

}  // namespace rf
