// Plays a script in the window in real time, as a demonstration: a Backend
// decorator over the window backend.
//
// The program sees the clock and the events a headless run of the script
// gives it (time stands still between waits; a wait ends at its deadline or
// at the next script event, whichever is first), while each wait lasts as
// long in real time, so the window goes through the same screens as the
// headless run. The teacher's first key or click ends the replay: it is
// taken as the signal and not passed on, the buttons the script held are
// released, and from then on the program reads the window's own input and
// clock. The script's output commands (shot, text, state, gif) are left out.
// When the script runs out the program goes on the same way.
#pragma once

#include <vector>

#include "platform/backend.h"
#include "platform/headless_backend.h"

namespace lumiere {

class ReplayBackend final : public ForwardingBackend {
 public:
  ReplayBackend(Backend& inner, ScriptEvents events, int64_t endUs);

  int64_t NowUs() override { return live_ ? inner_.NowUs() : clockUs_; }
  bool CollectEvents(std::vector<InputEvent>& out) override;
  void WaitUntil(int64_t deadline_us) override;
  void WaitForInput() override;

  bool live() const { return live_; }

 private:
  bool Exhausted() const { return next_ >= events_.size(); }
  void RestUntil(int64_t target_us);
  void WatchTeacher();
  void HandOver();

  ScriptEvents events_;  // input events only
  size_t next_ = 0;
  int64_t endUs_ = 0;
  int64_t clockUs_ = 0;
  bool live_ = false;
  uint8_t heldButtons_ = 0;  // pressed by the script and not yet released
  std::vector<InputEvent> release_;  // handed over at the next poll after the hand-over
};

}  // namespace lumiere
