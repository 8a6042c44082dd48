// Holds an emoticon folder's lock as a run of this program does: `hold-folder-lock FOLDER` takes
// the lock of FOLDER (built for Linux and for Windows, to be run against the other build), says
// "held" or "busy" on its standard output, and keeps the lock until its standard input ends.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "catalogue/folder_operation.h"
#include "platform/folder_lock.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const rf::FolderLock lock(std::filesystem::path(argv[1]), rf::kFolderLockFileName, std::chrono::milliseconds(0));
  std::fputs(lock.held() ? "held\n" : "busy\n", stdout);
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
  return lock.held() ? 0 : 1;
}
