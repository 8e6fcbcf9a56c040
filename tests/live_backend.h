// A stand-in for the window in tests of the recorder and the replay: its
// clock runs on its own as a real one does (every call costs some time,
// waits wake up late), input arrives at its own moments, in the middle of a
// computation as well as during a wait, and closing the window ends the run.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "session/script.h"
#include "platform/backend.h"

namespace lumiere::testing {

struct TimedInput {
  int64_t timeUs = 0;
  InputEvent event;
};

inline TimedInput KeyAt(int64_t timeUs, const std::string& token) {
  TimedInput t{timeUs, {}};
  t.event.kind = InputEvent::Kind::KeyDown;
  KeyFromToken(token, t.event.key);
  return t;
}

inline TimedInput MoveAt(int64_t timeUs, int16_t x, int16_t y) {
  TimedInput t{timeUs, {}};
  t.event.kind = InputEvent::Kind::MouseMove;
  t.event.x = x, t.event.y = y;
  return t;
}

inline TimedInput ButtonAt(int64_t timeUs, InputEvent::Kind kind, uint8_t button = 1) {
  TimedInput t{timeUs, {}};
  t.event.kind = kind;
  t.event.button = button;
  return t;
}

class LiveBackend : public Backend {
 public:
  // `input` in time order; the window is closed at `close_us`.
  LiveBackend(std::vector<TimedInput> input, int64_t close_us) : input_(std::move(input)), closeUs_(close_us) {}

  void AttachFrame(const Frame*) override {}
  int64_t NowUs() override { return nowUs_ += kCallCostUs; }
  bool CollectEvents(std::vector<InputEvent>& out) override {
    nowUs_ += kCallCostUs;
    Close();
    while (next_ < input_.size() && input_[next_].timeUs <= nowUs_) out.push_back(input_[next_++].event);
    return false;
  }
  void WaitUntil(int64_t deadline_us) override {
    Close();
    if (next_ < input_.size() && input_[next_].timeUs <= nowUs_) return;
    int64_t target = deadline_us;
    if (next_ < input_.size()) target = std::min(target, input_[next_].timeUs);
    nowUs_ = std::max(nowUs_, std::min(target, closeUs_)) + kLatenessUs;
    Close();
  }
  void WaitForInput() override { WaitUntil(nowUs_ + 15'000); }
  void Beep() override {}
  int MouseButtonCount() override { return 3; }
  void WarpPointer(int16_t, int16_t) override {}

  bool closed() const { return closed_; }

  static constexpr int64_t kCallCostUs = 37;   // the program computing between two calls
  static constexpr int64_t kLatenessUs = 413;  // a wait wakes up this late

 private:
  void Close() {
    if (nowUs_ < closeUs_) return;
    closed_ = true;
    throw ProgramExit{0};
  }
  std::vector<TimedInput> input_;
  size_t next_ = 0;
  int64_t closeUs_;
  int64_t nowUs_ = 0;
  bool closed_ = false;
};

}  // namespace lumiere::testing
