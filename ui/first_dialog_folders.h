#pragma once
// Where the first file dialogs of a run open. The program's folder, as long as it is the user's
// own (a program unpacked or built in the user's folders); a program installed in a system folder
// that the user cannot write (/usr/bin, Program Files) opens them in the user's folders instead.
#include <filesystem>

#include "platform/user_folders.h"

namespace rf {

struct FirstDialogFolders {
  std::filesystem::path fontFiles;   // the font file dialog's
  std::filesystem::path otherFiles;  // the subset and palette file dialogs'
};

// For a system program folder: font files from the user's fonts folder when there is one, else
// the home folder; other files from the home folder. Without a known home, the program's folder.
FirstDialogFolders ChooseFirstDialogFolders(const std::filesystem::path& programFolder, bool programFolderIsUsers,
                                            const UserFolders& user);

// The same for the program's folder and the user running it.
FirstDialogFolders FirstDialogFoldersOfThisRun(const std::filesystem::path& programFolder, const Environment& env);

}  // namespace rf
