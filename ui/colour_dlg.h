#pragma once
// The colour palette: the glyph colour settings and the popup under the main window's colour
// swatch that changes them, to one colour from the colour chooser or to a palette file's
// colours at random.
#include <filesystem>
#include <functional>

#include "look/glyph_colours.h"
#include "platform/common_dialogs.h"
#include "platform/dialog/dialog.h"
#include "platform/message_box.h"

namespace rf {

class CColorDlg : public CDialog {
 public:
  struct Context {
    GlyphColours& colours;  // the settings that the popup changes
    CommonDialogs& dialogs;
    MessageBoxService& messages;
    const std::filesystem::path& firstFolder;   // where the first palette file dialog opens
    bool& firstPaletteFile;                     // the main window's m_bFirstPaletteFile
    std::function<gdi::RECT()> swatchOnScreen;  // where the main window's colour swatch is
    std::function<void()> coloursChanged;       // recolour the subset, relabel the swatch, redraw
    std::function<void()> cancelled;            // Esc or a click elsewhere: the focus back to the swatch
  };

  CColorDlg(Context context, CDialog* parent);

  // Places the popup under the swatch and shows it, with the focus on its first link.
  void ShowPopup();
  void ChooseColour();
  bool LoadPalette();
  // The settings were replaced from elsewhere (a style): the brush follows them.
  void SettingsReplaced() { m_brush = m_colours.Colour(); }

  // The settings: one colour, or a palette.
  GlyphColours& m_colours;
  // The brush of the single colour.
  COLORREF m_brush = 0;

  // The swatch area's height for the palette: one row of 12 pixels per started 16 colours.
  int SwatchAreaHeight() const;

 protected:
  bool OnInitDialog() override;
  bool OnCommand(int id, int notifyCode) override;
  // Esc, a click elsewhere or the loss of activation hide the popup.
  void OnCancel() override;

 private:
  void PlacePopup();
  // The palette's colours as swatches, 16 to a row, on white.
  bool PaintSwatches(gdi::DeviceContext& dc, int width, int height) const;

  Context context_;
};

}  // namespace rf
