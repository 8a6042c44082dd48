#include "catalogue/picture_pipeline.h"

#include <algorithm>
#include <string_view>
#include <system_error>
#include <utility>

#include "catalogue/generated_files.h"

namespace rf {

namespace {

// Pictures put and not yet settled: enough to keep every writer busy, few enough to stay small.
// Once it has to wait, the drawing waits for a batch of them, so that it does not wake for every
// picture.
constexpr std::size_t kMostUnsettled = 64;
constexpr int kBatchToSettle = 16;
constexpr std::size_t kBatchToWrite = 4;
std::filesystem::path FileName(std::uint32_t number) {
  return std::filesystem::path(GeneratedFileNameAscii(number) + std::string(kGeneratedPictureExtension));  // ASCII
}

}  // namespace

struct PicturePipeline::Picture {
  enum class State { kPending, kQueued, kWriting, kDone };
  std::optional<std::vector<std::uint8_t>> file;
  std::size_t size = 0;
  std::int32_t time = 0;
  int count = 0;                        // the count its name is made of
  int attempt = 0;                      // of the name tried now
  std::optional<std::uint32_t> number;  // the name tried now; none while it has none
  std::vector<std::uint32_t> took;      // the names taken for it, given back if it is named again
  State state = State::kPending;
  std::error_code error;  // of its file, once done
};

PicturePipeline::PicturePipeline(const Folder& folder, PictureNamer& namer, const FileCalls& calls, int writers)
    : folder_(folder), namer_(namer), calls_(calls), ahead_(kMostUnsettled) {
  try {
    for (int i = 0; i < writers; ++i) writers_.emplace_back([this] { RunWriter(); });
  } catch (const std::system_error&) {
    // No more threads to be had (a memory or process limit): those there are write, or none.
  }
}

PicturePipeline::~PicturePipeline() { Finish(); }

void PicturePipeline::Name(Picture& picture) {
  // Nothing to write takes no name and leaves the count as it was.
  if (!picture.file) {
    picture.state = Picture::State::kDone;
    return;
  }
  picture.count = nextCount_;
  const auto choice = namer_.Choose(picture.count, picture.time, picture.attempt);
  if (!choice) {
    picture.error = std::make_error_code(std::errc::file_exists);
    picture.state = Picture::State::kDone;
    return;
  }
  picture.number = choice->number;
  picture.attempt = choice->attempt;
  picture.took.push_back(choice->number);
  ++nextCount_;  // as if it will be written
  picture.state = Picture::State::kQueued;
  queue_.push_back(&picture);
}

void PicturePipeline::NameWhatMay() {
  while (named_ < pictures_.size() && named_ < ahead_) Name(*pictures_[named_++]);
  // Idle writers are woken for a few pictures at a time (or for the last), each waking costing
  // the drawing a call to the system.
  if (idle_ > 0 && queue_.size() >= kBatchToWrite) hasWork_.notify_one();
}

void PicturePipeline::WaitUntil(Lock& lock, Until until) {
  // Whatever waits to be written is, while the drawing waits.
  if (idle_ > 0 && !queue_.empty()) hasWork_.notify_all();
  waitsFor_ = until;
  writtenWhileWaiting_ = 0;
  hasWritten_.wait(lock, [&] {
    return until == Until::kNoneBeingWritten ? writing_ == 0 : pictures_.front()->state == Picture::State::kDone;
  });
  waitsFor_.reset();
}

bool PicturePipeline::DrawingMayGoOn() {
  if (waitsFor_ == Until::kNoneBeingWritten) return writing_ == 0;
  // A batch at a time, so that the drawing does not wake for every picture.
  return waitsFor_ == Until::kFrontWritten && (++writtenWhileWaiting_ >= kBatchToSettle || queue_.empty());
}

void PicturePipeline::NameAgainAfterFront(Lock& lock) {
  // The writers take no more of them, and those they are writing are waited for.
  queue_.clear();
  if (writing_ > 0) WaitUntil(lock, Until::kNoneBeingWritten);
  // From the last, so that each name goes back as it was taken.
  for (std::size_t i = named_; i-- > 1;) {
    Picture& picture = *pictures_[i];
    if (picture.state == Picture::State::kDone && picture.number && !picture.error) {
      const std::filesystem::path name = FileName(*picture.number);
      lock.unlock();  // nothing is queued: the writers wait
      const Result removed = RemoveEntry(FolderEntry(folder_, name), calls_);
      lock.lock();
      if (!removed && removed.error != std::errc::no_such_file_or_directory) {
        // The file stays under its name, which stays taken, until the run clears it away.
        leftBehind_.push_back(name);
        picture.took.pop_back();
      }
    }
    for (auto number = picture.took.rbegin(); number != picture.took.rend(); ++number) namer_.GiveBack(*number);
    picture.took.clear();
    picture.number.reset();
    picture.attempt = 0;
    picture.error.clear();
    picture.state = Picture::State::kPending;
  }
  named_ = 1;
  // The picture after it has to be named first to know its count, and may turn out not to be
  // written too: from here on only a few are named ahead, more as pictures are written.
  ahead_ = std::max<std::size_t>(1, writers_.size());
}

void PicturePipeline::Settle(Lock& lock) {
  while (named_ > 0 && pictures_.front()->state == Picture::State::kDone) {
    Picture& front = *pictures_.front();
    if (front.number && front.error == std::errc::file_exists && front.attempt + 1 < kPictureNameAttempts) {
      // Another program's entry at its name: the next name for it, the pictures after it named
      // anew behind it. The names it tried stay taken.
      NameAgainAfterFront(lock);
      nextCount_ = front.count;
      ++front.attempt;
      front.number.reset();
      front.error.clear();
      front.state = Picture::State::kPending;
      named_ = 0;
      NameWhatMay();
      continue;
    }
    if (front.number && !front.error) {
      names_.push_back(GeneratedFileNameAscii(*front.number));
      ahead_ = std::min(ahead_ + 1, kMostUnsettled);
    } else {
      if (front.file && !firstError_) firstError_ = front.error;
      if (front.number) {
        // Not written: it keeps no count, and those after it are named as if it were not there.
        NameAgainAfterFront(lock);
        nextCount_ = front.count;
      }
      names_.push_back(std::nullopt);
    }
    if (front.file) spare_.push_back(std::move(*front.file));
    pictures_.pop_front();
    --named_;
  }
  NameWhatMay();
}

void PicturePipeline::Write(Picture& picture) const {
  const std::string_view bytes(reinterpret_cast<const char*>(picture.file->data()), picture.size);
  // On the disk with the rest of the run's pictures, before the catalogue names them.
  picture.error = CreateNewFile(FolderEntry(folder_, FileName(*picture.number)), bytes, calls_, Durability::kBatched).error;
}

void PicturePipeline::WriteInTurn() {
  Lock lock(mutex_);
  Settle(lock);
  while (!queue_.empty()) {
    Picture& picture = *queue_.front();
    queue_.pop_front();
    Write(picture);
    picture.state = Picture::State::kDone;
    Settle(lock);
  }
}

void PicturePipeline::RunWriter() {
  namer_.PrepareSeed();
  Lock lock(mutex_);
  for (;;) {
    if (queue_.empty()) {
      if (finishing_) return;
      ++idle_;
      hasWork_.wait(lock, [this] { return !queue_.empty() || finishing_; });
      --idle_;
      continue;
    }
    Picture& picture = *queue_.front();
    queue_.pop_front();
    picture.state = Picture::State::kWriting;
    ++writing_;
    lock.unlock();
    Write(picture);
    lock.lock();
    picture.state = Picture::State::kDone;
    --writing_;
    if (DrawingMayGoOn()) hasWritten_.notify_one();
  }
}

std::vector<std::uint8_t> PicturePipeline::Put(std::optional<std::vector<std::uint8_t>> file, std::size_t size) {
  auto picture = std::make_unique<Picture>();
  // The time is read for each picture that is to be named, in the order they come.
  if (file) picture->time = namer_.Now();
  picture->file = std::move(file);
  picture->size = size;
  {
    Lock lock(mutex_);
    pictures_.push_back(std::move(picture));
    Settle(lock);
    if (!writers_.empty() && pictures_.size() >= kMostUnsettled) {
      WaitUntil(lock, Until::kFrontWritten);
      Settle(lock);
    }
  }
  if (writers_.empty()) WriteInTurn();
  std::vector<std::uint8_t> next;
  if (!spare_.empty()) {
    next = std::move(spare_.back());
    spare_.pop_back();
  }
  return next;
}

std::vector<std::optional<std::string>> PicturePipeline::TakeNames() {
  {
    Lock lock(mutex_);
    Settle(lock);
  }
  return std::exchange(names_, {});
}

std::vector<std::optional<std::string>> PicturePipeline::Finish() {
  if (writers_.empty()) {
    WriteInTurn();
  } else {
    Lock lock(mutex_);
    for (Settle(lock); !pictures_.empty(); Settle(lock)) WaitUntil(lock, Until::kFrontWritten);
    finishing_ = true;
    lock.unlock();
    hasWork_.notify_all();
    for (std::thread& writer : writers_) writer.join();
    writers_.clear();
  }
  return std::exchange(names_, {});
}

}  // namespace rf
