#pragma once
// What Apply needs besides the emoticon set, and what it reports.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "imaging/glyph_rasteriser.h"

namespace rf {

// The status bar's state text and progress indicator (0 to 100, steps of 10).
class ApplyProgress {
 public:
  virtual ~ApplyProgress() = default;
  virtual void SetStateText(std::u16string_view text) = 0;
  virtual void SetPosition(int position) = 0;
  virtual void Step() = 0;
};

struct ApplyInputs {
  GlyphSources sources;
  ApplyProgress& progress;
  // Seconds since 1970, low 32 bits; read anew for every file name.
  std::function<std::int32_t()> clock;
  // How many threads write the pictures while the next ones are drawn (nothing: as many as pay
  // on this machine, FileThreadsForThisMachine), or with 0 each in turn on the calling thread; the
  // files, names, catalogue and messages are the same.
  std::optional<int> writers = std::nullopt;
  // Whether a stop was requested (Ctrl-C): the run then stops before the next character, changes
  // nothing and clears away what it made.
  std::function<bool()> stopRequested = {};
};

struct ApplyResult {
  int applied = 0;
  std::u16string notApplied;    // the characters that got no picture, in order
  std::u16string fromFallback;  // of those applied, the ones the font lacks, drawn by the fallback face
  std::u16string lacking;       // of those not applied, the ones the font lacks while no fallback face is chosen
  bool catalogueWritten = false;
  std::filesystem::path catalogue;  // the catalogue file, as the folder spells it
  bool stopped = false;             // at a request, before the catalogue was written
  std::error_code pictureError;     // why the first picture that could not be written was not
  std::error_code oldPictureError;  // why the first old picture that had to go stayed
};

}  // namespace rf
