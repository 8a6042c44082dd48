#pragma once
// The files that the command line writes besides the account (a contact sheet, a preview) never
// take the place of one of an account's own files.
#include <filesystem>
#include <optional>
#include <string>

#include "cli/phrase.h"

namespace rf::cli {

// Why the picture `file` may not be written: it would land, by its name in any case, through
// "..", or through a link, on one of the own files of the account in `emoticonFolder`, or of an
// account whose emoticon folder is the folder it lands in (a folder that holds a catalogue). The
// message for the user; nothing when it may be written.
std::optional<Said> OutputOverAccountFile(const std::filesystem::path& file,
                                          const std::optional<std::filesystem::path>& emoticonFolder);

}  // namespace rf::cli
