#pragma once
// Message boxes for tests: records what would have been shown and gives scripted answers.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace rf::test {

class ScriptedMessageBox final : public MessageBoxService {
 public:
  struct Shown {
    std::u16string text;
    unsigned flags;
  };

  // Answers for the next Yes/No questions, in order; an unscripted question is answered No.
  void Answer(int answer) { answers_.push_back(answer); }

  int Show(std::u16string_view text, unsigned flags) override {
    shown.push_back({std::u16string(text), flags});
    if (onShow) onShow(shown.back());
    if ((flags & kMessageBoxButtonMask) != MB_YESNO) return IDOK;
    if (answers_.empty()) return IDNO;
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  bool AnswersAtOnce() const override { return answersAtOnce; }

  std::vector<Shown> shown;
  // Runs while each message is on screen, as the user or another program might meanwhile.
  std::function<void(const Shown&)> onShow;
  // Whether it says that it answers without waiting, as the command line's does.
  bool answersAtOnce = false;

 private:
  std::deque<int> answers_;
};

}  // namespace rf::test
