#pragma once
// File calls that go to the system's and keep track of what a power cut would keep: every name as
// it stands (a journalling file system such as ext4 keeps its entries' changes in order), but of
// each file only the bytes that were synced, by a sync of the file or of its file system. Before
// the call numbered `cutAt` the folder is copied as the disk would hold it then.
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/folder_files.h"

namespace rf::test {

class PowerCutFileCalls {
 public:
  // Copies `folder` into `image` as the disk holds it just before call number `cutAt`.
  PowerCutFileCalls(std::filesystem::path folder, std::filesystem::path image, std::size_t cutAt)
      : folder_(std::move(folder)), image_(std::move(image)), cutAt_(cutAt) {
    const FileCalls& system = FileCalls::System();
    calls_.open = [this, &system](const FolderEntry& entry, NativeFile& file) {
      const std::lock_guard lock(mutex_);
      Step();
      const auto error = system.open(entry, file);
      if (!error) {
        names_[file] = Key(entry.Path());
        synced_[names_[file]] = 0;  // made now: none of its bytes are on the disk yet
      }
      return error;
    };
    calls_.write = [this, &system](NativeFile file, const void* data, std::size_t size, std::size_t& written) {
      const std::lock_guard lock(mutex_);
      Step();
      // Bytes written after a sync are not on the disk until the next one.
      struct stat info {};
      if (!synced_.contains(names_[file]) && fstat(static_cast<int>(file), &info) == 0) {
        synced_[names_[file]] = static_cast<std::uintmax_t>(info.st_size);
      }
      return system.write(file, data, size, written);
    };
    calls_.sync = [this, &system](NativeFile file) {
      const std::lock_guard lock(mutex_);
      Step();
      const auto error = system.sync(file);
      if (!error) synced_.erase(names_[file]);
      return error;
    };
    calls_.close = [this, &system](NativeFile file) {
      const std::lock_guard lock(mutex_);
      Step();
      return system.close(file);
    };
    calls_.rename = [this, &system](const std::filesystem::path& from, const std::filesystem::path& to) {
      const std::lock_guard lock(mutex_);
      Step();
      const auto error = system.rename(from, to);
      if (!error) Moved(from, to);
      return error;
    };
    calls_.unlink = [this, &system](const FolderEntry& entry) {
      const std::lock_guard lock(mutex_);
      Step();
      const auto error = system.unlink(entry);
      if (!error) synced_.erase(Key(entry.Path()));
      return error;
    };
    calls_.moveToFreeName = [this, &system](const std::filesystem::path& from, const std::filesystem::path& to) {
      const std::lock_guard lock(mutex_);
      Step();
      const auto error = system.moveToFreeName(from, to);
      if (!error) Moved(from, to);
      return error;
    };
    calls_.syncFolder = [this, &system](const Folder& folder) {
      const std::lock_guard lock(mutex_);
      Step();
      const auto error = system.syncFolder(folder);
      if (!error) synced_.clear();  // the whole file system (one here)
      return error;
    };
    // Names are kept as they stand whatever is synced: the entries' own sync changes nothing here.
    calls_.syncEntries = [this, &system](const Folder& folder) {
      const std::lock_guard lock(mutex_);
      Step();
      return system.syncEntries(folder);
    };
  }
  PowerCutFileCalls(const PowerCutFileCalls&) = delete;
  PowerCutFileCalls& operator=(const PowerCutFileCalls&) = delete;

  const FileCalls& calls() const { return calls_; }
  // Whether the run came to the call of the cut: the image was made.
  bool cut() const { return cut_; }
  std::size_t callsMade() const { return made_; }

 private:
  static std::string Key(const std::filesystem::path& path) {
    return std::filesystem::absolute(path).lexically_normal().string();
  }

  void Moved(const std::filesystem::path& from, const std::filesystem::path& to) {
    const auto at = synced_.find(Key(from));
    synced_.erase(Key(to));  // replaced: its old bytes are the new file's
    if (at == synced_.end()) return;
    synced_[Key(to)] = at->second;
    synced_.erase(at);
  }

  void Step() {
    if (made_++ != cutAt_) return;
    cut_ = true;
    std::filesystem::remove_all(image_);
    std::filesystem::copy(folder_, image_,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
    // Of a file not wholly synced, the disk holds what was synced (nothing of one never synced).
    const std::string root = Key(folder_);
    for (const auto& [file, bytes] : synced_) {
      if (!file.starts_with(root + "/")) continue;
      const std::filesystem::path copy = image_ / std::filesystem::path(file.substr(root.size() + 1));
      std::error_code ec;
      if (std::filesystem::is_regular_file(std::filesystem::symlink_status(copy, ec)))
        std::filesystem::resize_file(copy, bytes, ec);
    }
  }

  std::filesystem::path folder_;
  std::filesystem::path image_;
  std::size_t cutAt_;
  FileCalls calls_;
  std::mutex mutex_;
  std::map<NativeFile, std::string> names_;
  std::map<std::string, std::uintmax_t> synced_;  // files not wholly on the disk: how many of their bytes are
  std::size_t made_ = 0;
  bool cut_ = false;
};

}  // namespace rf::test
