/*
 * Draws the preview of a text and writes it as a PNG, either to the standard output or to a named
 * file. The setup supplies the glyphs, PreviewControlImage makes the pixels, and WritePng encodes
 * them.
 */
#include "cli/preview_command.h"

#include "cli/console.h"
#include "cli/messages.h"
#include "cli/option_setup.h"
#include "cli/picture_problem.h"
#include "cli/png_file.h"
#include "imaging/preview_strip.h"

namespace rf::cli {

int RunPreview(const CliOptions& options, const std::filesystem::path& programFolder, Streams streams) {
  OptionSetup setup(options, {}, programFolder, streams);
  // Must succeed before setup.glyphs is used below.
  if (!setup.Prepare()) return kExitFailure;

  // The control as the main window draws it, with its black frame.
  const int width = options.previewWidth;
  const int height = options.previewHeight;
  // WritePng expects three bytes a pixel for this same width and height, and refuses a shorter
  // buffer as kNoImage. The text and the output name are read unchecked, so the options must hold
  // both.
  const std::vector<std::uint8_t> rgb =
      PreviewControlImage(setup.glyphs.Set(), width, height, *options.text, setup.glyphs.Sources());
  if (IsStandardStream(*options.out)) {
    // The standard output holds the picture and nothing else.
    if (const Result written = WritePng(streams.out, width, height, rgb); !written) {
      Error(streams, PictureNotWrittenToOutput(written.error));
      return kExitFailure;
    }
    return kExitDone;
  }
  if (const Result written = WritePng(*options.out, width, height, rgb); !written) {
    Error(streams, PictureNotWritten(*options.out, written.error));
    return kExitFailure;
  }
  // Only a named file is confirmed.
  Say(streams, Fill(msg::kPreviewAt, {ConsoleText(*options.out)}));
  return kExitDone;
}

}  // namespace rf::cli
