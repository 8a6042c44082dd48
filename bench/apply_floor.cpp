// apply_floor ARCHIVE FOLDER: the floor that Apply is measured against. Writes every file of the
// archive into FOLDER with plain open/write/close, relative to the folder's descriptor: the
// same names, the same bytes, the same count, then puts them on the disk as durably as Apply does
// with one sync of their file system; and nothing else (no drawing, no catalogue, no lock).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "bench/file_archive.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: apply_floor ARCHIVE FOLDER\n");
    return 2;
  }
  const int input = open(argv[1], O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (input < 0 || fstat(input, &info) != 0) return 1;
  std::string archive(static_cast<std::size_t>(info.st_size), '\0');
  if (read(input, archive.data(), archive.size()) != static_cast<ssize_t>(archive.size())) return 1;
  close(input);

  const int folder = open(argv[2], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return 1;
  for (const bench::ArchivedFile& file : bench::ReadRecords(archive)) {
    const std::string name(file.name);
    const int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return 1;
    if (write(fd, file.bytes.data(), file.bytes.size()) != static_cast<ssize_t>(file.bytes.size())) return 1;
    close(fd);
  }
  if (syncfs(folder) != 0) return 1;
  close(folder);
  return 0;
}
