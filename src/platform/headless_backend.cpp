#include "platform/headless_backend.h"

#include <algorithm>
#include <cstdint>

namespace lumiere {

ScriptEvent::ScriptEvent(int64_t time_us, const InputEvent& input)
    : time_us(time_us), x_(input.x), y_(input.y), kind_(input.kind), button_(input.button) {
  key_length_ = static_cast<uint8_t>(std::min<size_t>(input.key.size(), sizeof key_));
  std::copy_n(input.key.begin(), key_length_, key_);
}

ScriptEvent::ScriptEvent(int64_t time_us, ScriptOutput output)
    : time_us(time_us), output_(std::make_shared<const ScriptOutput>(std::move(output))) {}

InputEvent ScriptEvent::input() const {
  InputEvent event;
  event.kind = kind_;
  event.key.assign(key_, key_length_);
  event.x = x_;
  event.y = y_;
  event.button = button_;
  return event;
}

HeadlessBackend::HeadlessBackend(ScriptEvents events, int64_t end_us, bool has_mouse,
                                 std::function<void(const ScriptOutput&)> on_output)
    : events_(std::move(events)), end_us_(end_us), has_mouse_(has_mouse), on_output_(std::move(on_output)) {}

// Output commands run at the start of a call, once the caller has applied
// the events before them; a batch of input events stops before the next
// output command so that it sees their effect.
bool HeadlessBackend::CollectEvents(std::vector<InputEvent>& out) {
  while (!Exhausted() && events_[next_].time_us <= now_us_ && events_[next_].is_output()) {
    const ScriptOutput output = events_[next_++].output();
    if (on_output_) on_output_(output);
  }
  while (!Exhausted() && events_[next_].time_us <= now_us_ && !events_[next_].is_output()) {
    const InputEvent& event = out.emplace_back(events_[next_++].input());
    if (event.kind == InputEvent::Kind::ButtonDown) held_buttons_ |= event.button;
    if (event.kind == InputEvent::Kind::ButtonUp) held_buttons_ &= static_cast<uint8_t>(~event.button);
  }
  return !Exhausted() && events_[next_].time_us <= now_us_;
}

void HeadlessBackend::EndOfScript() { throw ProgramExit{0, true}; }

// A button is held, no event came since the last wait, and the frame is the
// one a wait found before with nothing between (pixels, palette, pointer):
// the screen is going round its loop with nothing to change. The frame is
// kept only once a wait follows another with no event between, so a script
// busy with input copies none.
bool HeadlessBackend::HeldAndStill() {
  const bool quiet = held_buttons_ != 0 && frame_ && next_ == next_at_last_wait_;
  next_at_last_wait_ = next_;
  if (!quiet) {
    still_frame_.reset();
    return false;
  }
  const Frame& now = *frame_;
  if (still_frame_ && (still_frame_->generation == now.generation ||
                       (still_frame_->mode == now.mode && still_frame_->pixels == now.pixels &&
                        still_frame_->palette == now.palette && still_frame_->pointer_visible == now.pointer_visible &&
                        still_frame_->pointer_x == now.pointer_x && still_frame_->pointer_y == now.pointer_y))) {
    return true;
  }
  if (!still_frame_) still_frame_ = std::make_unique<Frame>();
  *still_frame_ = now;
  return false;
}

void HeadlessBackend::WaitUntil(int64_t deadline_us) {
  if (Exhausted() && now_us_ >= end_us_) EndOfScript();
  if (HeldAndStill()) deadline_us = INT64_MAX;
  int64_t target = deadline_us;
  if (!Exhausted()) target = std::min(target, events_[next_].time_us);
  if (Exhausted() && target > end_us_) {
    now_us_ = std::max(now_us_, end_us_);
    EndOfScript();
  }
  now_us_ = std::max(now_us_, target);
}

void HeadlessBackend::WaitForInput() {
  if (Exhausted()) {
    if (now_us_ >= end_us_) EndOfScript();
    now_us_ = end_us_;
    return;
  }
  now_us_ = std::max(now_us_, events_[next_].time_us);
}

std::vector<ScriptOutput> HeadlessBackend::RemainingOutputs() const {
  std::vector<ScriptOutput> outputs;
  for (size_t i = next_; i < events_.size(); ++i) {
    if (events_[i].is_output()) outputs.push_back(events_[i].output());
  }
  return outputs;
}

}  // namespace lumiere
