#pragma once
// Apply's pictures on their way to the disk. Drawn on the calling thread (the drawing layer is
// used from one thread), they are named there too, in the order they come, and their files are
// created and written by several writer threads at once: one thread cannot keep the system's file
// work busy. Or, with no writers, each is written in turn on the calling thread.
//
// A picture's name holds the count of the pictures written before it, so each is named as if
// those before it were all written; when one turns out not to be (a failure of the files, or its
// name taken meanwhile by someone else's file), the others stop taking pictures, and those named
// after it are named again as its outcome says, their files made under the names they were first
// given removed. So the names, the files and their order are exactly those of the pictures
// written one after another.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "catalogue/picture_names.h"
#include "platform/folder_files.h"

namespace rf {

class PicturePipeline {
 public:
  // `writers` threads create the pictures in `folder` through `calls`; with none (or none to be
  // had) each is written in turn on the calling thread.
  PicturePipeline(const Folder& folder, PictureNamer& namer, const FileCalls& calls, int writers);
  ~PicturePipeline();
  PicturePipeline(const PicturePipeline&) = delete;
  PicturePipeline& operator=(const PicturePipeline&) = delete;

  // Hands over one encoded picture, its first `size` bytes of `file` (nothing: a picture that
  // could not be encoded, which takes no name), and gives back a buffer to encode the next one
  // into.
  std::vector<std::uint8_t> Put(std::optional<std::vector<std::uint8_t>> file, std::size_t size);

  // The names (ASCII, without the extension) of the pictures settled since the last call, in the
  // order they were put; nothing for each one that was not written. Waits only when a picture
  // before them has to be named again.
  std::vector<std::optional<std::string>> TakeNames();

  // Waits until every picture is written or given up; the names not taken yet.
  std::vector<std::optional<std::string>> Finish();

  // Why the first picture that could not be written was not; empty when every one was.
  std::error_code FirstError() const { return firstError_; }
  // Files this run made under a name it then had to give up, and could not remove again (ASCII,
  // with the extension): no catalogue names them, and they are to go.
  const std::vector<std::filesystem::path>& LeftBehind() const { return leftBehind_; }

 private:
  struct Picture;
  using Lock = std::unique_lock<std::mutex>;

  void Name(Picture& picture);
  void NameWhatMay();
  void Settle(Lock& lock);
  void NameAgainAfterFront(Lock& lock);
  // What the drawing waits for: the first picture settled, or every writer done with its own.
  enum class Until { kFrontWritten, kNoneBeingWritten };
  void WaitUntil(Lock& lock, Until until);
  // Whether a writer that has just written a picture wakes the drawing.
  bool DrawingMayGoOn();
  void Write(Picture& picture) const;
  void WriteInTurn();
  void RunWriter();

  const Folder& folder_;
  PictureNamer& namer_;
  const FileCalls& calls_;

  // Only the calling thread's.
  int nextCount_ = 0;  // the count of the next picture named
  std::size_t ahead_;  // how many pictures may be named before the first is settled
  std::vector<std::optional<std::string>> names_;
  std::vector<std::vector<std::uint8_t>> spare_;
  std::error_code firstError_;
  std::vector<std::filesystem::path> leftBehind_;

  // Shared with the writers, under the mutex.
  std::mutex mutex_;
  std::condition_variable hasWork_;
  std::condition_variable hasWritten_;
  std::deque<std::unique_ptr<Picture>> pictures_;  // put and not yet settled, in put order
  std::deque<Picture*> queue_;                     // named, waiting for a writer
  std::size_t named_ = 0;                          // of pictures_, the first so many are named
  int writing_ = 0;
  int idle_ = 0;
  int writtenWhileWaiting_ = 0;
  std::optional<Until> waitsFor_;  // while the drawing waits
  bool finishing_ = false;
  std::vector<std::thread> writers_;
};

}  // namespace rf
