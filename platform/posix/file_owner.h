#pragma once
// Files that the administrator makes in a user's folders (`sudo runeface-cli apply`) belong to
// that user, as those the user makes do: otherwise the user's next run, and the messenger running
// as the user, could not replace them.
namespace rf {

// Whether this process may give a file to another user: only the administrator may.
bool MayGiveFilesAway();

// Gives the open file `fd` to `owner` and `group` when this process is not them already; a
// process that may not do that keeps it, which leaves the file whole and usable.
void GiveOwner(int fd, unsigned owner, unsigned group);

// Gives the open file `fd`, just made in `folder` (a descriptor, or AT_FDCWD with its path), to the
// folder's owner and group, where this process may give files away.
void GiveFolderOwner(int fd, int folder, const char* folderPath);

}  // namespace rf
