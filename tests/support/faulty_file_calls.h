#pragma once
// File calls that go to the system's and are numbered in the order made, so that a test can fail
// exactly one of them, or every call of its kind from then on, or stop the process just before one.
// Calls from several threads are made one at a time.
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/folder_files.h"
#include "platform/text.h"

namespace rf::test {

enum class FileCall { Open, Write, Sync, Close, Rename, Unlink, Move, SyncFolder, SyncEntries };

struct InjectedFault {
  std::size_t at = 0;       // the number of the call that fails
  bool persistent = false;  // every later call of the same kind fails too (a full or read-only disk)
  std::errc error = std::errc::io_error;
};

class FaultyFileCalls {
 public:
  // `beforeCall` runs before each call with its number.
  explicit FaultyFileCalls(std::optional<InjectedFault> fault = std::nullopt, std::function<void(std::size_t)> beforeCall = {})
      : fault_(fault), beforeCall_(std::move(beforeCall)) {
    const FileCalls& system = FileCalls::System();
    // Entries are passed on as they come: an entry of an open folder is reached through it.
    calls_.open = [this, &system](const FolderEntry& entry, NativeFile& file) {
      const std::lock_guard lock(mutex_);
      if (const auto error = Step(FileCall::Open, entry.Path())) return *error;
      const auto error = system.open(entry, file);
      if (!error) names_[file] = entry.Path();
      return error;
    };
    calls_.write = [this, &system](NativeFile file, const void* data, std::size_t size, std::size_t& written) {
      const std::lock_guard lock(mutex_);
      if (const auto error = Step(FileCall::Write, names_[file])) return *error;
      return system.write(file, data, size, written);
    };
    calls_.sync = [this, &system](NativeFile file) {
      const std::lock_guard lock(mutex_);
      if (const auto error = Step(FileCall::Sync, names_[file])) return *error;
      return system.sync(file);
    };
    // A close that fails has closed the file all the same, as the system's does.
    calls_.close = [this, &system](NativeFile file) {
      const std::lock_guard lock(mutex_);
      const auto error = Step(FileCall::Close, names_[file]);
      const auto closed = system.close(file);
      return error ? *error : closed;
    };
    calls_.rename = [this, &system](const std::filesystem::path& from, const std::filesystem::path& to) {
      const std::lock_guard lock(mutex_);
      if (const auto error = Step(FileCall::Rename, to)) return *error;
      return system.rename(from, to);
    };
    calls_.unlink = [this, &system](const FolderEntry& entry) {
      const std::lock_guard lock(mutex_);
      if (const auto error = Step(FileCall::Unlink, entry.Path())) return *error;
      return system.unlink(entry);
    };
    calls_.moveToFreeName = [this, &system](const std::filesystem::path& from, const std::filesystem::path& to) {
      const std::lock_guard lock(mutex_);
      if (const auto error = Step(FileCall::Move, from)) return *error;
      return system.moveToFreeName(from, to);
    };
    calls_.syncFolder = [this, &system](const Folder& folder) {
      const std::lock_guard lock(mutex_);
      if (const auto error = Step(FileCall::SyncFolder, folder.path())) return *error;
      return system.syncFolder(folder);
    };
    calls_.syncEntries = [this, &system](const Folder& folder) {
      const std::lock_guard lock(mutex_);
      if (const auto error = Step(FileCall::SyncEntries, folder.path())) return *error;
      return system.syncEntries(folder);
    };
  }
  FaultyFileCalls(const FaultyFileCalls&) = delete;
  FaultyFileCalls& operator=(const FaultyFileCalls&) = delete;

  const FileCalls& calls() const { return calls_; }
  // Each call made, as "open NAME" with the random part of a temporary name left out.
  const std::vector<std::string>& log() const { return log_; }
  // Whether the fault was injected: the run made the call that fails.
  bool injected() const { return injected_; }

 private:
  static std::string Describe(FileCall kind, const std::filesystem::path& file) {
    static const char* const kNames[] = {"open",   "write", "sync",        "close",       "rename",
                                         "unlink", "move",  "sync folder", "sync entries"};
    std::string name = Utf16ToUtf8(PathToUtf16(file.filename()));
    if (const auto temporary = name.find(".tmp-"); temporary != std::string::npos) name.resize(temporary + 5);
    return std::string(kNames[static_cast<int>(kind)]) + " " + name;
  }

  std::optional<std::error_code> Step(FileCall kind, const std::filesystem::path& file) {
    const std::size_t number = log_.size();
    if (beforeCall_) beforeCall_(number);
    log_.push_back(Describe(kind, file));
    if (!fault_) return std::nullopt;
    if (number == fault_->at) {
      injected_ = true;
      failingKind_ = kind;
      return std::make_error_code(fault_->error);
    }
    if (fault_->persistent && failingKind_ == kind) return std::make_error_code(fault_->error);
    return std::nullopt;
  }

  std::optional<InjectedFault> fault_;
  std::function<void(std::size_t)> beforeCall_;
  FileCalls calls_;
  std::mutex mutex_;
  std::vector<std::string> log_;
  std::map<NativeFile, std::filesystem::path> names_;
  std::optional<FileCall> failingKind_;
  bool injected_ = false;
};

}  // namespace rf::test
