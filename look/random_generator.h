#pragma once
// The program's pseudo-random generator: a 32-bit linear congruential state that yields
// numbers from 0 to 32,767. Seeded once at start-up with the time.
#include <cstdint>

namespace rf {

class RandomGenerator {
 public:
  static constexpr int kMax = 32767;

  void Seed(std::uint32_t seed) { state_ = seed; }
  // The state from which the next value is drawn: seeding with it draws the same values again.
  std::uint32_t State() const { return state_; }
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  std::uint32_t state_ = 1;
};

// The one generator of the process, which the random palette colouring draws from.
RandomGenerator& ProgramRandom();

}  // namespace rf
