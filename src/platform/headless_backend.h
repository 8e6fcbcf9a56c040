// Runs on: any machine, no window, no sound. Cannot: show anything to a
// person; it plays a script on a virtual clock. Depends on: nothing but the
// standard library (the output commands are handed to a callback).
//
// The virtual clock advances only while the program waits (a pause, a step
// delay) and when it polls input in a loop with nothing new; then it jumps to
// the next script event. So a three-second pause costs no real time and every
// run of a script gives the same pictures.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace lumiere {

struct ScriptOutput {
  enum class Kind : uint8_t { Shot, Text, State, Describe, GifStart, GifEnd };  // GifEnd has no path
  Kind kind = Kind::Shot;
  std::string path;
};

// One timed line of a script: an input event or an output command.
struct ScriptEvent {
  int64_t timeUs = 0;
  bool isOutput = false;
  InputEvent input;
  ScriptOutput output;
};

class HeadlessBackend : public Backend {
 public:
  // `endUs`: the script's last moment (a trailing wait extends it).
  HeadlessBackend(std::vector<ScriptEvent> events, int64_t endUs, bool hasMouse,
                  std::function<void(const ScriptOutput&)> on_output);

  void AttachFrame(const Frame*) override {}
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

  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
  int64_t endUs_ = 0;
  int64_t nowUs_ = 0;
  bool hasMouse_ = true;
  int beeps_ = 0;
  std::function<void(const ScriptOutput&)> onOutput_;
};

}  // namespace lumiere
