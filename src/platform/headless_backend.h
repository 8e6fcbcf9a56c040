// Runs on: any machine, no window, no sound. Cannot: show anything to a
// person; it plays a script on a virtual clock. Depends on: nothing but the
// standard library (the output commands are handed to a callback).
//
// The virtual clock advances only while the program waits (a pause, a step
// delay) and when it polls input in a loop with nothing new; then it jumps to
// the next script event. So a three-second pause costs no real time and every
// run of a script gives the same pictures. A screen that repeats a pause
// while a button is held (an object following the pointer) is at rest too
// once nothing changes: when a wait finds the same frame as the wait before
// it and no event came between, the clock jumps to the next script event.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace lumiere {

struct ScriptOutput {
  enum class Kind : uint8_t { Shot, Text, State, Describe, GifStart, GifEnd };  // GifEnd has no path
  Kind kind = Kind::Shot;
  std::string path;
  int lineNumber = 0;  // the script line that asked for it (0: not from a script)
};

// One timed line of a script: an input event or an output command, kept
// compact (32 bytes) since a script may hold a million of them: the input's
// key (at most two bytes) inline, an output on the heap.
class ScriptEvent {
 public:
  ScriptEvent() = default;
  ScriptEvent(int64_t timeUs, const InputEvent& input);
  ScriptEvent(int64_t timeUs, ScriptOutput output);

  int64_t timeUs = 0;
  bool isOutput() const { return output_ != nullptr; }
  InputEvent input() const;
  const ScriptOutput& output() const { return *output_; }

 private:
  std::shared_ptr<const ScriptOutput> output_;
  int16_t x_ = 0, y_ = 0;
  InputEvent::Kind kind_ = InputEvent::Kind::KeyDown;
  uint8_t button_ = 0;
  uint8_t keyLength_ = 0;
  char key_[2] = {};
};

// A script's events in blocks: a million lines grow without ever being
// copied to a larger array.
using ScriptEvents = std::deque<ScriptEvent>;

class HeadlessBackend : public Backend {
 public:
  // `endUs`: the script's last moment (a trailing wait extends it).
  HeadlessBackend(ScriptEvents events, int64_t endUs, bool hasMouse,
                  std::function<void(const ScriptOutput&)> on_output);

  void AttachFrame(const Frame* frame) override { frame_ = frame; }
  int64_t NowUs() override { return nowUs_; }
  bool CollectEvents(std::vector<InputEvent>& out) override;
  void WaitUntil(int64_t deadline_us) override;
  void WaitForInput() override;
  void Beep() override { ++beeps_; }
  int MouseButtonCount() override { return hasMouse_ ? 3 : 0; }
  void WarpPointer(int16_t, int16_t) override {}

  // After the program has ended: the output commands not yet carried out.
  std::vector<ScriptOutput> RemainingOutputs() const;
  int beeps() const { return beeps_; }

 private:
  bool Exhausted() const { return next_ >= events_.size(); }
  [[noreturn]] void EndOfScript();
  bool HeldAndStill();

  ScriptEvents events_;
  size_t next_ = 0;
  int64_t endUs_ = 0;
  int64_t nowUs_ = 0;
  bool hasMouse_ = true;
  int beeps_ = 0;
  const Frame* frame_ = nullptr;
  uint8_t heldButtons_ = 0;           // pressed by the script and not released
  std::unique_ptr<Frame> stillFrame_;  // the frame at a wait with a button held and no event since the wait before
  size_t nextAtLastWait_ = SIZE_MAX;
  std::function<void(const ScriptOutput&)> onOutput_;
};

}  // namespace lumiere
