#pragma once
// The drawing layer's fonts made ready on a thread of their own while the program does other
// work: the system's font configuration read, and the faces named found, opened and measured,
// so that the fonts made next find them ready. The drawing layer is used by one thread at a
// time: nothing else may call it until Finish (or the destructor) has returned.
#include <string>
#include <thread>
#include <vector>

namespace rf {

class FontWarmUp {
 public:
  explicit FontWarmUp(std::vector<std::u16string> faces);
  void Finish();

 private:
  std::jthread thread_;
};

}  // namespace rf
