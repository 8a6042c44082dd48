#pragma once
// Apply's pictures on their way to the disk. Drawn on the calling thread (the drawing layer is
// used from one thread), they are named and written in the order they come, either on a thread
// of their own, so that the system's file work overlaps the drawing of the next pictures on a
// second core, or in turn on the calling thread. The names, the files and their order are the
// same either way.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/picture_writer.h"

namespace rf {

class PicturePipeline {
 public:
  PicturePipeline(PictureWriter& writer, bool ownThread);
  ~PicturePipeline();
  PicturePipeline(const PicturePipeline&) = delete;
  PicturePipeline& operator=(const PicturePipeline&) = delete;

  // Hands over one encoded picture, its first `size` bytes of `file` (nothing: a picture that
  // could not be encoded), and gives back a buffer to encode the next one into.
  std::vector<std::uint8_t> Put(std::optional<std::vector<std::uint8_t>> file, std::size_t size);

  // The names (ASCII) of the pictures written since the last call, in the order they were put;
  // nothing for each one that was not written. Does not wait.
  std::vector<std::optional<std::string>> TakeNames();

  // Waits until every picture is written; the names not taken yet.
  std::vector<std::optional<std::string>> Finish();

 private:
  struct Picture {
    std::optional<std::vector<std::uint8_t>> file;
    std::size_t size = 0;
  };
  std::optional<std::string> Write(Picture& picture);
  void WriteInTurn();

  PictureWriter& writer_;
  std::vector<std::optional<std::string>> names_;
  std::mutex mutex_;
  std::condition_variable hasPictures_;
  std::condition_variable hasRoom_;
  std::deque<Picture> waiting_;
  std::vector<std::vector<std::uint8_t>> spare_;
  bool writingWaits_ = false;
  bool drawingWaits_ = false;
  bool finished_ = false;
  std::thread thread_;
};

}  // namespace rf
