#pragma once
// A style taken from what Apply and the preview draw with, and given back to them: the same steps
// for the window ("스타일 저장...", "스타일 불러오기...") and the command line (--save-style,
// --style).
#include <filesystem>
#include <optional>
#include <string>

#include "font/font_chooser.h"
#include "font/font_state.h"
#include "platform/message_box.h"
#include "platform/result.h"
#include "session/glyph_setup.h"
#include "style/style.h"
#include "style/style_file.h"

namespace rf {

// The style file `path` read; a font file that it names by a relative path is looked for from the
// style file's folder.
StyleReading ReadStyle(const std::filesystem::path& path);

// Why the style's font cannot be used, naming it: its file is not there or is not the file the
// style was saved with, or its installed face or its fallback face is not on this computer.
// Nothing when it can.
std::optional<std::u16string> StyleFontProblem(const Style& style);

// Makes the style's font current: a font file through `chooser`, which says why when it cannot;
// false, the current font kept, when it cannot be made.
bool UseStyleFont(const Style& style, FontState& font, FontChooser& chooser);

// The style's size, weight, slant, decorations, smoothing, width and spacing.
FontStyle FontStyleOf(const Style& style);

// Puts the style's colours, effects and "/" option in use.
void UseStyleColours(const Style& style, GlyphSetup& glyphs);

// Builds the style's subset in `set` with the "/" option of this moment; in random-palette mode
// its colours are drawn from `seed`.
void UseStyleSubset(const Style& style, EmoticonSet& set, std::uint32_t seed);

// Every setting of the style (the fallback face with the font), for the window. When its font
// cannot be used, says why through `messages` (or `chooser` does) and changes nothing: false.
bool UseStyle(const Style& style, GlyphSetup& glyphs, FontChooser& chooser, MessageBoxService& messages);

// The style of what `glyphs` draw with, the font file's digest read from it; the cause when the
// font file cannot be read. In random-palette mode without a seed that names the colours (a
// subset walk drew them), they are drawn once more in key order, so that the style names them.
ResultOr<Style> CaptureStyle(GlyphSetup& glyphs);

// The style's file written whole in the place of `path`, or not at all.
Result SaveStyleFile(const Style& style, const std::filesystem::path& path);

// Whether `path` lies in an emoticon folder: the account's (`emoticonFolder`, may be empty), one
// that holds a catalogue, or the Backup folder of one. A style is the user's own file: it never
// goes among an account's.
bool IsInEmoticonFolder(const std::filesystem::path& path, const std::filesystem::path& emoticonFolder);

// What the user is told.
std::u16string StyleFontFileUnreadableMessage(const std::filesystem::path& font);
std::u16string StyleNotSavedMessage(const std::filesystem::path& path, std::error_code cause);
std::u16string StyleInEmoticonFolderMessage(const std::filesystem::path& path);

}  // namespace rf
