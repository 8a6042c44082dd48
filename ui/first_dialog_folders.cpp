/*
 * Chooses where file dialogs start, keeping the decision apart from the system queries that feed
 * it.
 */
#include "ui/first_dialog_folders.h"

namespace rf {

FirstDialogFolders ChooseFirstDialogFolders(const std::filesystem::path& programFolder, bool programFolderIsUsers,
                                            const UserFolders& user) {
  if (programFolderIsUsers || user.home.empty()) return {programFolder, programFolder};
  // With home /home/u and no fonts folder, both paths are /home/u.
  return {user.fonts.empty() ? user.home : user.fonts, user.home};
}

FirstDialogFolders FirstDialogFoldersOfThisRun(const std::filesystem::path& programFolder, const Environment& env) {
  return ChooseFirstDialogFolders(programFolder, UserMayWriteIn(programFolder), CurrentUserFolders(env));
}

}  // namespace rf
