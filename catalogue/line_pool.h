#pragma once
// Append-only storage for the catalogue lines being assembled: texts packed one after the
// other into blocks of 2,048 bytes, never moved, released all at once.
#include <cstddef>
#include <memory>
#include <string_view>

namespace rf {

class LinePool {
 public:
  static constexpr std::size_t kBlockBytes = 2048;

  LinePool() = default;
  ~LinePool() { Clear(); }
  LinePool(const LinePool&) = delete;
  LinePool& operator=(const LinePool&) = delete;

  // Stores a zero-terminated copy of `text`; null for an empty text or a text that cannot
  // fit in one block. The copy stays where it is until Clear.
  const char16_t* Store(std::u16string_view text);
  void Clear();

  std::size_t BlockCount() const { return blocks_; }

 private:
  struct LineBlock {
    // A little larger than the usable bytes, so a block always has room for a terminator.
    alignas(char16_t) unsigned char buffer[kBlockBytes + 4];
    std::unique_ptr<LineBlock> next;
  };

  std::unique_ptr<LineBlock> head_;
  LineBlock* tail_ = nullptr;
  std::size_t used_ = 0;
  std::size_t blocks_ = 0;
};

}  // namespace rf
