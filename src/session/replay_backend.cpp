// The demonstration replay; see replay_backend.h.
#include "session/replay_backend.h"

#include <algorithm>

namespace lumiere {

ReplayBackend::ReplayBackend(Backend& inner, ScriptEvents events, int64_t endUs)
    : ForwardingBackend(inner), endUs_(endUs) {
  for (ScriptEvent& event : events) {
    if (!event.isOutput()) events_.push_back(std::move(event));
  }
}

bool ReplayBackend::CollectEvents(std::vector<InputEvent>& out) {
  if (!live_) WatchTeacher();
  if (live_) {
    out.insert(out.end(), release_.begin(), release_.end());
    release_.clear();
    return inner_.CollectEvents(out);
  }
  while (!Exhausted() && events_[next_].timeUs <= clockUs_) {
    const InputEvent event = events_[next_++].input();
    if (event.kind == InputEvent::Kind::ButtonDown) heldButtons_ |= event.button;
    if (event.kind == InputEvent::Kind::ButtonUp) heldButtons_ &= static_cast<uint8_t>(~event.button);
    out.push_back(event);
  }
  if (Exhausted() && clockUs_ >= endUs_) HandOver();
  return false;
}

void ReplayBackend::WaitUntil(int64_t deadline_us) {
  if (live_) return inner_.WaitUntil(deadline_us);
  RestUntil(Exhausted() ? deadline_us : std::min(deadline_us, events_[next_].timeUs));
}

void ReplayBackend::WaitForInput() {
  if (live_) return inner_.WaitForInput();
  RestUntil(Exhausted() ? endUs_ : events_[next_].timeUs);
}

// Rests in real time until the program's clock may move to `target_us`,
// watching for the teacher; the window shows its frames meanwhile.
void ReplayBackend::RestUntil(int64_t target_us) {
  target_us = std::max(target_us, clockUs_);
  while (!live_ && inner_.NowUs() < target_us) {
    inner_.WaitUntil(target_us);
    WatchTeacher();
  }
  if (!live_) clockUs_ = target_us;
}

// The window's own input: moves are left out; a key or a button going down
// ends the replay.
void ReplayBackend::WatchTeacher() {
  std::vector<InputEvent> real;
  inner_.CollectEvents(real);
  for (const InputEvent& event : real) {
    if (event.kind == InputEvent::Kind::KeyDown || event.kind == InputEvent::Kind::ButtonDown) {
      HandOver();
      return;
    }
  }
}

void ReplayBackend::HandOver() {
  live_ = true;
  for (uint8_t button : {uint8_t{1}, uint8_t{2}, uint8_t{4}}) {
    if ((heldButtons_ & button) == 0) continue;
    InputEvent up;
    up.kind = InputEvent::Kind::ButtonUp;
    up.button = button;
    release_.push_back(up);
  }
  heldButtons_ = 0;
}

}  // namespace lumiere
