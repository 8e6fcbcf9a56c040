#include "platform/headless_backend.h"

#include <algorithm>

namespace lumiere {

HeadlessBackend::HeadlessBackend(std::vector<ScriptEvent> events, int64_t endUs, bool hasMouse,
                                 std::function<void(const ScriptOutput&)> on_output)
    : events_(std::move(events)), endUs_(endUs), hasMouse_(hasMouse), onOutput_(std::move(on_output)) {}

// Output commands run at the start of a call, once the caller has applied
// the events before them; a batch of input events stops before the next
// output command so that it sees their effect.
bool HeadlessBackend::CollectEvents(std::vector<InputEvent>& out) {
  while (!Exhausted() && events_[next_].timeUs <= nowUs_ && events_[next_].isOutput) {
    const ScriptOutput output = events_[next_++].output;
    if (onOutput_) onOutput_(output);
  }
  while (!Exhausted() && events_[next_].timeUs <= nowUs_ && !events_[next_].isOutput) {
    out.push_back(events_[next_++].input);
  }
  return !Exhausted() && events_[next_].timeUs <= nowUs_;
}

void HeadlessBackend::EndOfScript() { throw ProgramExit{0, true}; }

void HeadlessBackend::WaitUntil(int64_t deadline_us) {
  if (Exhausted() && nowUs_ >= endUs_) EndOfScript();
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
    if (events_[i].isOutput) outputs.push_back(events_[i].output);
  }
  return outputs;
}

}  // namespace lumiere
