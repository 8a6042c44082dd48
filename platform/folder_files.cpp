#include "platform/folder_files.h"

#include <array>
#include <functional>
#include <random>
#include <string>
#include <utility>

#include "platform/entry_status.h"
#include "platform/file_problem.h"
#include "platform/folder_files_system.h"
#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

namespace detail {

// A file this process created under a free name: removed again unless it is kept.
class NewFile {
 public:
  NewFile(FolderEntry entry, const FileCalls& calls) : entry_(std::move(entry)), calls_(calls) {
    error_ = calls_.open(entry_, file_);
    // Set only when open succeeded: after a failure such as file_exists the destructor must not
    // unlink an entry that someone else made.
    open_ = created_ = !error_;
  }
  ~NewFile() {
    if (open_) calls_.close(file_);
    if (created_ && !kept_) calls_.unlink(entry_);
  }
  // A copy would close and unlink the same file a second time.
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  std::error_code error() const { return error_; }
  NativeFile file() const { return file_; }
  fs::path path() const { return entry_.Path(); }

  // One call may take fewer bytes than asked: if 4 of 10 are written, the loop goes on with the
  // other 6.
  std::error_code Write(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
      std::size_t written = 0;
      if (const auto error = calls_.write(file_, bytes, size, written)) return error;
      // A write that succeeds with zero bytes would keep this loop running forever, so it counts
      // as a full disk.
      if (written == 0) return std::make_error_code(std::errc::no_space_on_device);
      bytes += written;
      size -= written;
    }
    return {};
  }

  // A close that fails may have lost data (a network or a full disk): the file does not count.
  std::error_code Close(Durability durability) {
    if (durability == Durability::kSynced || (durability == Durability::kBatched && detail::kBatchedFilesSyncEach)) {
      if (const auto error = calls_.sync(file_)) return error;
    }
    open_ = false;
    return calls_.close(file_);
  }

  void Keep() { kept_ = true; }

 private:
  FolderEntry entry_;
  // Held by reference, so the FileCalls must outlive this object.
  const FileCalls& calls_;
  NativeFile file_ = -1;
  std::error_code error_;
  bool open_ = false;
  // Stays true after Close, unlike open_, so that a closed file that was not kept is still
  // removed.
  bool created_ = false;
  bool kept_ = false;
};

}  // namespace detail

namespace {

using detail::NewFile;

std::u16string RandomSuffix() {
  static constexpr char16_t kAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 engine{std::random_device{}()};
  // Both bounds are inclusive and the array counts its terminating null: 62 characters make a size
  // of 63, so the last index is 61.
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kAlphabet) - 2);
  std::u16string suffix(6, u' ');
  for (char16_t& c : suffix) c = kAlphabet[pick(engine)];
  return suffix;
}

// Streams the rest of `source` into `file`.
std::error_code CopyInto(NewFile& file, const detail::ReadOnlyFile& source) {
  std::array<char, 64 * 1024> buffer;
  for (;;) {
    std::size_t got = 0;
    if (const auto error = source.Read(buffer.data(), buffer.size(), got)) return error;
    // No error and no bytes means the end of the source.
    if (got == 0) return {};
    if (const auto error = file.Write(buffer.data(), got)) return error;
  }
}

// Creates a new file beside `target` under a free temporary name, with `permissions` (before
// anything is written to it); the file is removed with `temporary` unless it is kept.
Result CreateBeside(const fs::path& target, const FileCalls& calls, detail::Permissions permissions,
                    std::unique_ptr<NewFile>& temporary) {
  const std::u16string prefix = TemporaryNamePrefix(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = std::make_unique<NewFile>(Utf16ToPath(prefix + RandomSuffix()), calls);
    if (temporary->error() == std::errc::file_exists) continue;
    if (temporary->error()) return {temporary->error()};
    detail::GivePermissions(temporary->file(), permissions);
    return {};
  }
  temporary.reset();
  return {std::make_error_code(std::errc::file_exists)};
}

// Writes a new file beside `target` through `fill` and syncs it; the file is removed with
// `temporary` unless it is kept.
template <typename Fill>
Result WriteBeside(const fs::path& target, const FileCalls& calls, detail::Permissions permissions, Fill fill,
                   std::unique_ptr<NewFile>& temporary, Durability durability = Durability::kSynced) {
  if (const Result created = CreateBeside(target, calls, permissions, temporary); !created) return created;
  if (const std::error_code error = fill(*temporary)) return {error};
  if (const std::error_code error = temporary->Close(durability)) return {error};
  return {};
}

// Writes a new file beside `target` through `fill`, then renames it over `target`.
template <typename Fill>
Result ReplaceWith(const fs::path& target, const FileCalls& calls, detail::Permissions permissions, Fill fill) {
  std::unique_ptr<NewFile> temporary;
  if (const Result written = WriteBeside(target, calls, permissions, fill, temporary); !written) return written;
  if (const std::error_code error = calls.rename(temporary->path(), target)) return {error};
  temporary->Keep();
  return {};
}

// The longest file that is rewritten in place: the catalogue of a very full account is a few megabytes.
constexpr std::size_t kMaxInPlaceBytes = std::size_t{256} << 20;

// Makes the open file `file` hold `bytes`, which the journal `journal` holds too, and reads it
// back to be sure; `old` are its bytes before. When that fails, the journal is made to hold the old
// bytes, and the file gets them back: whatever stops the run, the journal holds what the file is to
// hold, and goes only once the file holds it.
std::error_code WriteThroughJournal(const detail::InPlaceFile& file, const fs::path& journal, std::string_view bytes,
                                    std::string_view old, const FileCalls& calls) {
  std::error_code error = file.WriteAll(bytes);
  std::string written;
  if (!error) error = file.ReadAll(written);
  if (!error && written != bytes) error = std::make_error_code(std::errc::io_error);
  if (error) {
    if (ReplaceWholeFile(journal, old, calls) && !file.WriteAll(old)) static_cast<void>(calls.unlink(journal));
    return error;
  }
  static_cast<void>(calls.unlink(journal));  // one that stays is completed later, to the same bytes
  return {};
}

// Makes the file `target`, which another program holds open so that it cannot be replaced, hold
// the bytes of the file `source` where it is. `toJournal`, given the journal's path, makes `source`
// the journal just before the first byte of `target` changes (`source` is the journal already when
// it does nothing).
std::error_code RewriteInPlace(const fs::path& target, const fs::path& source,
                               const std::function<std::error_code(const fs::path& journal)>& toJournal, const FileCalls& calls) {
  std::string bytes;
  if (const Result read = ReadSmallFile(source, kMaxInPlaceBytes, bytes); !read) return read.error;
  const detail::InPlaceFile file(target);
  if (file.error()) return file.error();
  std::string old;
  if (const std::error_code error = file.ReadAll(old)) return error;
  const fs::path journal = RewriteJournalPath(target);
  if (const std::error_code error = toJournal(journal)) return error;
  return WriteThroughJournal(file, journal, bytes, old, calls);
}

// Renames the new file `temporary` to `target` as `placement` says.
std::error_code Place(const fs::path& from, const fs::path& target, Placement placement, const FileCalls& calls) {
  return placement == Placement::kReplace ? calls.rename(from, target) : calls.moveToFreeName(from, target);
}

}  // namespace

// Keeps the target's folder, so the later rename stays within one file system: "a/b.txt" gives
// "a/b.txt.tmp-", and six random characters follow.
std::u16string TemporaryNamePrefix(const fs::path& target) { return PathToUtf16(target) + u".tmp-"; }

fs::path RewriteJournalPath(const fs::path& target) { return Utf16ToPath(PathToUtf16(target) + u".rewrite"); }

Result CompleteInterruptedRewrite(const fs::path& target, const FileCalls& calls) {
  const fs::path journal = RewriteJournalPath(target);
  std::error_code ec;
  if (EntryStatus(journal, ec).type() == fs::file_type::not_found) return {};
  // Whole at once where nobody holds the target now; else where it is, as it was being written.
  const std::error_code renamed = calls.rename(journal, target);
  if (renamed != FileProblem::kInUse) return {renamed};
  return {RewriteInPlace(
      target, journal, [](const fs::path&) { return std::error_code(); }, calls)};
}

Result CreateNewFile(FolderEntry file, std::string_view bytes, const FileCalls& calls, Durability durability) {
  NewFile created(std::move(file), calls);
  if (created.error()) return {created.error()};
  if (const auto error = created.Write(bytes.data(), bytes.size())) return {error};
  if (const auto error = created.Close(durability)) return {error};
  created.Keep();
  return {};
}

Result ReplaceWholeFile(const fs::path& target, std::string_view bytes, const FileCalls& calls) {
  return ReplaceWith(target, calls, detail::PermissionsOf(target),
                     [&](NewFile& file) { return file.Write(bytes.data(), bytes.size()); });
}

Result ReplaceFileWithCopy(const fs::path& target, const fs::path& source, const FileCalls& calls) {
  const detail::ReadOnlyFile input(source, false);
  if (input.error()) return {input.error()};
  return ReplaceWith(target, calls, input.permissions(), [&](NewFile& file) { return CopyInto(file, input); });
}

PreparedCopy::Stamp PreparedCopy::StampOf(const fs::path& file) {
  Stamp stamp;
  stamp.size = EntrySize(file, stamp.error);
  if (!stamp.error) stamp.changed = EntryWriteTime(file, stamp.error);
  if (stamp.error) stamp = Stamp{stamp.error, 0, {}};
  return stamp;
}

PreparedCopy::PreparedCopy(fs::path target, fs::path source, const FileCalls& calls, Durability durability)
    : target_(std::move(target)), source_(std::move(source)), calls_(calls), stamp_(StampOf(source_)) {
  // Stamped before the copy, so that a change while it is made shows too.
  const detail::ReadOnlyFile input(source_, false);
  if (input.error()) {
    result_ = {input.error()};
    return;
  }
  result_ = WriteBeside(
      target_, calls_, input.permissions(), [&](NewFile& file) { return CopyInto(file, input); }, temporary_, durability);
  if (!result_) temporary_.reset();  // nothing of a failed copy stays
}

// Defined here because unique_ptr needs the complete NewFile to delete it. A copy never put in
// place is removed from the disk with it.
PreparedCopy::~PreparedCopy() = default;

// Looks only at size and time of last change; the contents are not read again.
bool PreparedCopy::SourceUnchanged() const { return StampOf(source_) == stamp_; }

std::optional<fs::path> PreparedCopy::WaitingCopy() const {
  if (!result_ || !temporary_) return std::nullopt;
  return temporary_->path();
}

Result PreparedCopy::PutInPlace(Placement placement) {
  if (!result_) return result_;
  if (!temporary_) return {std::make_error_code(std::errc::bad_file_descriptor)};  // put in place already
  if (const std::error_code error = Place(temporary_->path(), target_, placement, calls_)) return {error};
  temporary_->Keep();
  temporary_.reset();
  return {};
}

PreparedReplacement::PreparedReplacement(fs::path target, const FileCalls& calls, Durability durability)
    : target_(std::move(target)), calls_(calls), durability_(durability) {
  result_ = CreateBeside(target_, calls_, detail::PermissionsOf(target_), temporary_);
  // Its entry goes to the disk now, while the folder is quiet; later only its contents are synced.
  // A batched one goes with the rest of its batch.
  if (result_ && durability_ == Durability::kSynced) result_ = {calls_.sync(temporary_->file())};
  if (!result_) temporary_.reset();
}

PreparedReplacement::~PreparedReplacement() = default;

Result PreparedReplacement::Fail(std::error_code error) {
  result_ = {error};
  temporary_.reset();  // nothing of a failed file stays
  return result_;
}

Result PreparedReplacement::Write(std::string_view bytes) {
  if (!result_) return result_;
  if (!temporary_) return Fail(std::make_error_code(std::errc::bad_file_descriptor));  // put in place already
  if (const std::error_code error = temporary_->Write(bytes.data(), bytes.size())) return Fail(error);
  return {};
}

Result PreparedReplacement::PutInPlace() {
  if (!result_) return result_;
  if (!temporary_) return Fail(std::make_error_code(std::errc::bad_file_descriptor));
  if (const std::error_code error = temporary_->Close(durability_)) return Fail(error);
  std::error_code error = calls_.rename(temporary_->path(), target_);
  if (error == FileProblem::kInUse) {
    // The program that holds it may still let it be written where it is. The new bytes wait,
    // whole and on the disk, under the journal's name meanwhile: a run killed in the middle of the
    // rewrite leaves them for the next one, which completes it before anything else.
    NewFile& temporary = *temporary_;
    error = RewriteInPlace(
        target_, temporary.path(),
        [&](const fs::path& journal) {
          const std::error_code moved = calls_.moveToFreeName(temporary.path(), journal);
          if (!moved) temporary.Keep();
          return moved;
        },
        calls_);
    if (!error) {
      temporary_.reset();
      return {};
    }
  }
  if (error) return Fail(error);
  temporary_->Keep();
  temporary_.reset();
  return {};
}

Result CopyToNewFile(const fs::path& source, const FolderEntry& target, const FileCalls& calls, Durability durability) {
  const detail::ReadOnlyFile input(source, false);
  if (input.error()) return {input.error()};
  NewFile copy(target, calls);
  if (copy.error()) return {copy.error()};
  if (const auto error = CopyInto(copy, input)) return {error};
  if (const auto error = copy.Close(durability)) return {error};
  copy.Keep();
  return {};
}

Result RemoveEntry(const FolderEntry& file, const FileCalls& calls) { return {calls.unlink(file)}; }

Result MoveToFreeName(const fs::path& source, const fs::path& target, const FileCalls& calls) {
  const std::error_code moved = calls.moveToFreeName(source, target);
  if (moved != std::errc::cross_device_link) return {moved};
  // No rename reaches another file system: the copy is on the disk before the original goes.
  if (const Result copied = CopyToNewFile(source, target, calls, Durability::kSynced); !copied) return copied;
  if (const std::error_code removed = calls.unlink(source)) {
    calls.unlink(target);
    return {removed};
  }
  return {};
}

Result ReadFileInPieces(const fs::path& file, std::size_t maxBytes, const std::function<void(std::string_view piece)>& piece) {
  const detail::ReadOnlyFile input(file, false);
  if (input.error()) return {input.error()};
  std::array<char, 16 * 1024> buffer;
  for (std::size_t total = 0;;) {
    std::size_t got = 0;
    if (const auto error = input.Read(buffer.data(), buffer.size(), got)) return {error};
    if (got == 0) return {};
    if (total + got > maxBytes) return {std::make_error_code(std::errc::file_too_large)};
    total += got;
    piece(std::string_view(buffer.data(), got));
  }
}

Result ReadSmallFile(const fs::path& file, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  return ReadFileInPieces(file, maxBytes, [&bytes](std::string_view piece) { bytes.append(piece); });
}

bool SameFileContents(const fs::path& a, const fs::path& b) {
  const detail::ReadOnlyFile first(a, false);
  const detail::ReadOnlyFile second(b, false);
  // A file that cannot be read counts as different, so false does not prove that the contents
  // differ.
  if (first.error() || second.error()) return false;
  std::array<char, 16 * 1024> left;
  std::array<char, 16 * 1024> right;
  for (;;) {
    std::size_t gotLeft = 0;
    if (first.Read(left.data(), left.size(), gotLeft)) return false;
    // The same number of bytes from the other, unless it ends first.
    std::size_t gotRight = 0;
    // A read may return less than asked, so the second file is read until both blocks are equally
    // long.
    while (gotRight < gotLeft) {
      std::size_t got = 0;
      if (second.Read(right.data() + gotRight, gotLeft - gotRight, got)) return false;
      if (got == 0) return false;
      gotRight += got;
    }
    if (std::string_view(left.data(), gotLeft) != std::string_view(right.data(), gotRight)) return false;
    // The first file has ended, so the second must end too: for "abc" and "abcd" the first three
    // bytes match, then this read gets "d" and the answer is false.
    if (gotLeft == 0) {
      std::size_t more = 0;
      return !second.Read(right.data(), 1, more) && more == 0;
    }
  }
}

}  // namespace rf
