// apply_floor ARCHIVE FOLDER [THREADS] [sync|no-sync]: the floor that Apply is measured against.
// Writes every file of the archive into FOLDER with plain open/write/close, relative to the
// folder's descriptor: the same names, the same bytes, the same count, from THREADS threads
// (default 1) taking the files in turn; then, unless told "no-sync", puts them on the disk as
// durably as Apply does with one sync of their file system. Nothing else: no drawing, no
// catalogue, no lock.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/file_archive.h"

namespace {

bool WriteFiles(int folder, const std::vector<bench::ArchivedFile>& files, std::atomic<std::size_t>& next) {
  for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < files.size();) {
    const std::string name(files[i].name);
    const int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::string_view bytes = files[i].bytes;
    if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return false;
    close(fd);
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "usage: apply_floor ARCHIVE FOLDER [THREADS] [sync|no-sync]\n");
    return 2;
  }
  const int threads = argc > 3 ? std::atoi(argv[3]) : 1;
  const bool synced = argc <= 4 || std::string_view(argv[4]) != "no-sync";
  if (threads < 1) return 2;
  const int input = open(argv[1], O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (input < 0 || fstat(input, &info) != 0) return 1;
  std::string archive(static_cast<std::size_t>(info.st_size), '\0');
  if (read(input, archive.data(), archive.size()) != static_cast<ssize_t>(archive.size())) return 1;
  close(input);

  const int folder = open(argv[2], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return 1;
  const std::vector<bench::ArchivedFile> files = bench::ReadRecords(archive);
  std::atomic<std::size_t> next{0};
  std::atomic<bool> ok{true};
  {
    std::vector<std::jthread> others;
    for (int t = 1; t < threads; ++t) others.emplace_back([&] {
        if (!WriteFiles(folder, files, next)) ok = false;
      });
    if (!WriteFiles(folder, files, next)) ok = false;
  }
  if (!ok) return 1;
  if (synced && syncfs(folder) != 0) return 1;
  close(folder);
  return 0;
}
