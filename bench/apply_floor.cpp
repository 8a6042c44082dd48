// apply_floor ARCHIVE FOLDER [THREADS] [sync|no-sync]: the floor that an operation of the
// program is measured against. Does the file work of the archive in FOLDER with plain calls,
// relative to the folder's descriptor: makes its folders, writes its files (open, write, close:
// the same names, the same bytes, the same count) and removes what the operation removed, by
// THREADS threads (default 1) taking them in turn;
// then, unless told "no-sync", puts it all on the disk with one sync of the file system, as
// durable as the program makes it. Nothing else: no drawing, no catalogue, no lock.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/file_archive.h"

namespace {

// Runs `work` on each record from `threads` threads taking them in turn; false when one failed.
bool InTurn(const std::vector<bench::ArchivedFile>& records, int threads,
            const std::function<bool(const bench::ArchivedFile&)>& work) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> ok{true};
  const auto take = [&] {
    for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < records.size();) {
      if (!work(records[i])) ok = false;
    }
  };
  {
    std::vector<std::jthread> others;
    for (int t = 1; t < threads; ++t) others.emplace_back(take);
    take();
  }
  return ok;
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
  const std::vector<bench::ArchivedFile> records = bench::ReadRecords(archive);
  for (const bench::ArchivedFile& made : bench::RecordsOf(records, bench::Work::kFolder)) {
    if (mkdirat(folder, std::string(made.name).c_str(), 0755) != 0) return 1;
  }
  const bool written = InTurn(bench::RecordsOf(records, bench::Work::kWrite), threads, [folder](const bench::ArchivedFile& file) {
    const int fd = openat(folder, std::string(file.name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool whole = write(fd, file.bytes.data(), file.bytes.size()) == static_cast<ssize_t>(file.bytes.size());
    return close(fd) == 0 && whole;
  });
  if (!written) return 1;
  const bool removed =
      InTurn(bench::RecordsOf(records, bench::Work::kRemove), threads,
             [folder](const bench::ArchivedFile& file) { return unlinkat(folder, std::string(file.name).c_str(), 0) == 0; });
  if (!removed) return 1;
  if (synced && syncfs(folder) != 0) return 1;
  close(folder);
  return 0;
}
