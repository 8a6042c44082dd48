#include "platform/posix/file_owner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rf {

bool MayGiveFilesAway() {
  static const bool administrator = geteuid() == 0;
  return administrator;
}

void GiveOwner(int fd, unsigned owner, unsigned group) {
  if (owner == geteuid() && group == getegid()) return;
  if (::fchown(fd, owner, group) != 0) return;  // not given away: the file stays whole and usable
}

void GiveFolderOwner(int fd, int folder, const char* folderPath) {
  if (!MayGiveFilesAway()) return;
  struct stat info {};
  const bool known = folder != AT_FDCWD ? ::fstat(folder, &info) == 0 : ::stat(folderPath, &info) == 0;
  if (known) GiveOwner(fd, info.st_uid, info.st_gid);
}

}  // namespace rf
