#include "catalogue/picture_pipeline.h"

#include <string_view>

namespace rf {

namespace {

// Pictures drawn ahead of the writing: enough to keep both cores busy, few enough to stay small.
constexpr std::size_t kMaxWaiting = 64;

}  // namespace

PicturePipeline::PicturePipeline(PictureWriter& writer, bool ownThread) : writer_(writer) {
  if (ownThread) thread_ = std::thread([this] { WriteInTurn(); });
}

PicturePipeline::~PicturePipeline() { Finish(); }

void PicturePipeline::Write(Picture& picture) {
  std::optional<std::string_view> bytes;
  if (picture.file) bytes = std::string_view(reinterpret_cast<const char*>(picture.file->data()), picture.size);
  names_.push_back(writer_.Write(bytes));
}

std::vector<std::uint8_t> PicturePipeline::Put(std::optional<std::vector<std::uint8_t>> file, std::size_t size) {
  Picture picture{std::move(file), size};
  if (!thread_.joinable()) {
    Write(picture);
    return picture.file ? std::move(*picture.file) : std::vector<std::uint8_t>();
  }
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return waiting_.size() < kMaxWaiting; });
  waiting_.push_back(std::move(picture));
  std::vector<std::uint8_t> next;
  if (!spare_.empty()) {
    next = std::move(spare_.back());
    spare_.pop_back();
  }
  lock.unlock();
  changed_.notify_all();
  return next;
}

void PicturePipeline::WriteInTurn() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !waiting_.empty() || finished_; });
    if (waiting_.empty()) return;
    Picture picture = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    changed_.notify_all();
    Write(picture);
    lock.lock();
    if (picture.file) spare_.push_back(std::move(*picture.file));
  }
}

std::vector<std::optional<std::u16string>> PicturePipeline::Finish() {
  if (thread_.joinable()) {
    {
      const std::lock_guard lock(mutex_);
      finished_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  return std::move(names_);
}

}  // namespace rf
