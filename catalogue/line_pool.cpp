#include "catalogue/line_pool.h"

#include <cstring>
#include <new>

namespace rf {

const char16_t* LinePool::Store(std::u16string_view text) {
  if (text.empty()) return nullptr;
  const std::size_t bytes = text.size() * 2 + 2;
  if (bytes + 2 > kBlockBytes) return nullptr;  // would not fit even in a fresh block
  if (tail_ == nullptr || used_ + bytes + 2 > kBlockBytes) {
    auto block = std::unique_ptr<LineBlock>(new (std::nothrow) LineBlock);
    if (!block) return nullptr;
    LineBlock* raw = block.get();
    if (tail_ == nullptr) {
      head_ = std::move(block);
    } else {
      tail_->next = std::move(block);
    }
    tail_ = raw;
    used_ = 0;
    ++blocks_;
  }
  auto* copy = reinterpret_cast<char16_t*>(tail_->buffer + used_);
  std::memcpy(copy, text.data(), text.size() * 2);
  copy[text.size()] = u'\0';
  used_ += bytes;
  return copy;
}

void LinePool::Clear() {
  // Released one block at a time, so a long chain never recurses deeply.
  while (head_) head_ = std::move(head_->next);
  tail_ = nullptr;
  used_ = 0;
  blocks_ = 0;
}

}  // namespace rf
