#include "catalogue/picture_pipeline.h"

#include <algorithm>
#include <string_view>
#include <system_error>

namespace rf {

namespace {

// Pictures drawn ahead of the writing: enough to keep both cores busy, few enough to stay small.
// Each side, once it has to wait, waits for a batch (room for half of them, or a few to write),
// so that the two threads do not wake each other for every picture.
constexpr std::size_t kMaxWaiting = 64;
constexpr std::size_t kRoomToGoOn = kMaxWaiting / 2;
constexpr std::size_t kBatchToWrite = 8;

}  // namespace

PicturePipeline::PicturePipeline(PictureWriter& writer, bool ownThread) : writer_(writer) {
  if (!ownThread) return;
  try {
    thread_ = std::thread([this] { WriteInTurn(); });
  } catch (const std::system_error&) {
    // No thread to be had (a memory or process limit): the pictures are written in turn.
  }
}

PicturePipeline::~PicturePipeline() { Finish(); }

std::optional<std::string> PicturePipeline::Write(Picture& picture) {
  std::optional<std::string_view> bytes;
  if (picture.file) bytes = std::string_view(reinterpret_cast<const char*>(picture.file->data()), picture.size);
  return writer_.Write(bytes);
}

std::vector<std::uint8_t> PicturePipeline::Put(std::optional<std::vector<std::uint8_t>> file, std::size_t size) {
  Picture picture{std::move(file), size};
  if (!thread_.joinable()) {
    names_.push_back(Write(picture));
    return picture.file ? std::move(*picture.file) : std::vector<std::uint8_t>();
  }
  std::unique_lock lock(mutex_);
  if (waiting_.size() >= kMaxWaiting) {
    drawingWaits_ = true;
    hasRoom_.wait(lock, [this] { return waiting_.size() <= kRoomToGoOn; });
    drawingWaits_ = false;
  }
  waiting_.push_back(std::move(picture));
  const bool wake = writingWaits_ && waiting_.size() >= kBatchToWrite;
  std::vector<std::uint8_t> next;
  if (!spare_.empty()) {
    next = std::move(spare_.back());
    spare_.pop_back();
  }
  lock.unlock();
  if (wake) hasPictures_.notify_one();
  return next;
}

void PicturePipeline::WriteInTurn() {
  // Pictures are taken and their names handed back a batch at a time, so that the lock is not
  // taken twice for every small file.
  std::vector<Picture> batch;
  std::vector<std::optional<std::string>> names;
  std::unique_lock lock(mutex_);
  for (;;) {
    if (waiting_.empty()) {
      writingWaits_ = true;
      hasPictures_.wait(lock, [this] { return waiting_.size() >= kBatchToWrite || finished_; });
      writingWaits_ = false;
      if (waiting_.empty()) return;
    }
    const std::size_t count = std::min(waiting_.size(), kBatchToWrite);
    for (std::size_t i = 0; i < count; ++i) {
      batch.push_back(std::move(waiting_.front()));
      waiting_.pop_front();
    }
    const bool wake = drawingWaits_ && waiting_.size() <= kRoomToGoOn;
    lock.unlock();
    if (wake) hasRoom_.notify_one();
    for (Picture& picture : batch) names.push_back(Write(picture));
    lock.lock();
    for (std::optional<std::string>& name : names) names_.push_back(std::move(name));
    for (Picture& picture : batch) {
      if (picture.file) spare_.push_back(std::move(*picture.file));
    }
    batch.clear();
    names.clear();
  }
}

std::vector<std::optional<std::string>> PicturePipeline::TakeNames() {
  std::vector<std::optional<std::string>> taken;
  const std::lock_guard lock(mutex_);
  taken.swap(names_);
  return taken;
}

std::vector<std::optional<std::string>> PicturePipeline::Finish() {
  if (thread_.joinable()) {
    {
      const std::lock_guard lock(mutex_);
      finished_ = true;
    }
    hasPictures_.notify_one();
    thread_.join();
  }
  return std::move(names_);
}

}  // namespace rf
