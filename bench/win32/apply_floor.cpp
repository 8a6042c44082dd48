// apply_floor.exe ARCHIVE FOLDER [THREADS] [sync|no-sync]: the floor of the Windows program, as
// bench/apply_floor.cpp is that of the Linux one: the file work of the archive done in FOLDER
// with plain Win32 calls by THREADS threads (default 1); "sync" (the default) flushes each file
// as it is written, as durable as the Windows program makes its files.
#include <windows.h>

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

std::wstring Wide(std::string_view utf8) {
  std::wstring wide(utf8.size(), L'\0');
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), static_cast<int>(wide.size()));
  wide.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return wide;
}

// The path of a name in the archive ('/' between its parts) inside `folder`.
std::wstring PathIn(const std::wstring& folder, std::string_view name) {
  std::wstring path = folder + L'\\' + Wide(name);
  for (wchar_t& c : path) {
    if (c == L'/') c = L'\\';
  }
  return path;
}

bool InTurn(const std::vector<bench::ArchivedFile>& records, int threads,
            const std::function<bool(const bench::ArchivedFile&)>& work) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> ok{true};
  const auto take = [&] {
    for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < records.size();) {
      if (!work(records[i])) ok = false;
    }
  };
  std::vector<std::thread> others;
  for (int t = 1; t < threads; ++t) others.emplace_back(take);
  take();
  for (std::thread& other : others) other.join();
  return ok;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "usage: apply_floor ARCHIVE FOLDER [THREADS] [sync|no-sync]\n");
    return 2;
  }
  const int threads = argc > 3 ? _wtoi(argv[3]) : 1;
  const bool synced = argc <= 4 || std::wstring_view(argv[4]) != L"no-sync";
  if (threads < 1) return 2;
  const HANDLE input =
      CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (input == INVALID_HANDLE_VALUE) return 1;
  LARGE_INTEGER size{};
  GetFileSizeEx(input, &size);
  std::string archive(static_cast<std::size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  const bool whole = ReadFile(input, archive.data(), static_cast<DWORD>(archive.size()), &read, nullptr) &&
                     read == archive.size();
  CloseHandle(input);
  if (!whole) return 1;

  const std::wstring folder = argv[2];
  const std::vector<bench::ArchivedFile> records = bench::ReadRecords(archive);
  for (const bench::ArchivedFile& made : bench::RecordsOf(records, bench::Work::kFolder)) {
    if (!CreateDirectoryW(PathIn(folder, made.name).c_str(), nullptr)) return 1;
  }
  const bool written = InTurn(bench::RecordsOf(records, bench::Work::kWrite), threads, [&](const bench::ArchivedFile& file) {
    const HANDLE out =
        CreateFileW(PathIn(folder, file.name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return false;
    DWORD put = 0;
    bool ok = WriteFile(out, file.bytes.data(), static_cast<DWORD>(file.bytes.size()), &put, nullptr) && put == file.bytes.size();
    if (synced) ok = FlushFileBuffers(out) && ok;
    return CloseHandle(out) && ok;
  });
  if (!written) return 1;
  const bool removed = InTurn(bench::RecordsOf(records, bench::Work::kRemove), threads, [&](const bench::ArchivedFile& file) {
    return DeleteFileW(PathIn(folder, file.name).c_str()) != 0;
  });
  return removed ? 0 : 1;
}
