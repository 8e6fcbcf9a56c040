#include "platform/headless_backend.h"

#include <algorithm>
#include <cstdint>

namespace lumiere {

ScriptEvent::ScriptEvent(int64_t timeUs, const InputEvent& input)
    : timeUs(timeUs), x_(input.x), y_(input.y), kind_(input.kind), button_(input.button) {
  keyLength_ = static_cast<uint8_t>(std::min<size_t>(input.key.size(), sizeof key_));
  std::copy_n(input.key.begin(), keyLength_, key_);
}

ScriptEvent::ScriptEvent(int64_t timeUs, ScriptOutput output)
    : timeUs(timeUs), output_(std::make_shared<const ScriptOutput>(std::move(output))) {}

InputEvent ScriptEvent::input() const {
  InputEvent event;
  event.kind = kind_;
  event.key.assign(key_, keyLength_);
  event.x = x_;
  event.y = y_;
  event.button = button_;
  return event;
}

HeadlessBackend::HeadlessBackend(ScriptEvents events, int64_t endUs, bool hasMouse,
                                 std::function<void(const ScriptOutput&)> on_output)
    : events_(std::move(events)), endUs_(endUs), hasMouse_(hasMouse), onOutput_(std::move(on_output)) {}

// Output commands run at the start of a call, once the caller has applied
// the events before them; a batch of input events stops before the next
// output command so that it sees their effect.
bool HeadlessBackend::CollectEvents(std::vector<InputEvent>& out) {
  while (!Exhausted() && events_[next_].timeUs <= nowUs_ && events_[next_].isOutput()) {
    const ScriptOutput output = events_[next_++].output();
    if (onOutput_) onOutput_(output);
  }
  while (!Exhausted() && events_[next_].timeUs <= nowUs_ && !events_[next_].isOutput()) {
    const InputEvent& event = out.emplace_back(events_[next_++].input());
    if (event.kind == InputEvent::Kind::ButtonDown) heldButtons_ |= event.button;
    if (event.kind == InputEvent::Kind::ButtonUp) heldButtons_ &= static_cast<uint8_t>(~event.button);
  }
  return !Exhausted() && events_[next_].timeUs <= nowUs_;
}

void HeadlessBackend::EndOfScript() { throw ProgramExit{0, true}; }

// A button is held, no event came since the last wait, and the frame is the
// one a wait found before with nothing between (pixels, palette, pointer):
// the screen is going round its loop with nothing to change. The frame is
// kept only once a wait follows another with no event between, so a script
// busy with input copies none.
bool HeadlessBackend::HeldAndStill() {
  const bool quiet = heldButtons_ != 0 && frame_ && next_ == nextAtLastWait_;
  nextAtLastWait_ = next_;
  if (!quiet) {
    stillFrame_.reset();
    return false;
  }
  const Frame& now = *frame_;
  if (stillFrame_ && (stillFrame_->generation == now.generation ||
                       (stillFrame_->mode == now.mode && stillFrame_->pixels == now.pixels &&
                        stillFrame_->palette == now.palette && stillFrame_->pointerVisible == now.pointerVisible &&
                        stillFrame_->pointerX == now.pointerX && stillFrame_->pointerY == now.pointerY))) {
    return true;
  }
  if (!stillFrame_) stillFrame_ = std::make_unique<Frame>();
  *stillFrame_ = now;
  return false;
}

void HeadlessBackend::WaitUntil(int64_t deadline_us) {
  if (Exhausted() && nowUs_ >= endUs_) EndOfScript();
  if (HeldAndStill()) deadline_us = INT64_MAX;
  int64_t target = deadline_us;
  if (!Exhausted()) target = std::min(target, events_[next_].timeUs);
  if (Exhausted() && target > endUs_) {
    nowUs_ = std::max(nowUs_, endUs_);
    EndOfScript();
  }
  nowUs_ = std::max(nowUs_, target);
}

void HeadlessBackend::WaitForInput() {
  if (Exhausted()) {
    if (nowUs_ >= endUs_) EndOfScript();
    nowUs_ = endUs_;
    return;
  }
  nowUs_ = std::max(nowUs_, events_[next_].timeUs);
}

std::vector<ScriptOutput> HeadlessBackend::RemainingOutputs() const {
  std::vector<ScriptOutput> outputs;
  for (size_t i = next_; i < events_.size(); ++i) {
    if (events_[i].isOutput()) outputs.push_back(events_[i].output());
  }
  return outputs;
}

}  // namespace lumiere
