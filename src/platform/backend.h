// The one boundary between the program and the outside world. Services talk
// to a Backend only; the window (SDL2) and the headless script runner each
// implement it, so no screen knows which one runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/frame.h"

namespace lumiere {

// One input event, already in the program's terms.
struct InputEvent {
  enum class Kind : uint8_t {
    KeyDown,     // `key` holds the key string; empty for a modifier (Shift, Ctrl, Alt)
    MouseMove,   // `x`, `y` in pixels of the current mode
    ButtonDown,  // `button` is 1 (left), 2 (right) or 4 (middle)
    ButtonUp,
  };
  Kind kind = Kind::KeyDown;
  std::string key;  // code page 437 bytes: one character, or NUL + scan code
  int16_t x = 0, y = 0;
  uint8_t button = 0;
};

// Thrown to end the run: by EndProgram, by a backend when the window is
// closed, or by the headless backend when its script is exhausted.
struct ProgramExit {
  int status = 0;
  bool scriptExhausted = false;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // The frame to present; set once, before any other call, valid for the run.
  virtual void AttachFrame(const Frame* frame) = 0;

  // Monotonic program time in microseconds.
  virtual int64_t NowUs() = 0;

  // Appends the events that are due now, in order; never waits. Returns true
  // when more are due at once and the caller should apply these and call
  // again (the headless backend stops a batch before each output command so
  // that the command sees the state the earlier events made).
  virtual bool CollectEvents(std::vector<InputEvent>& out) = 0;

  // Rests until `deadline_us` or until an input event is available, whichever
  // comes first; shows the current frame first. May return early.
  virtual void WaitUntil(int64_t deadline_us) = 0;

  // The program polls input in a loop and nothing has changed since its last
  // poll: rest until input is likely (window: a short sleep that an event cuts
  // short; headless: jump the clock to the next script event). Shows the
  // current frame first.
  virtual void WaitForInput() = 0;

  // Sounds the bell once; returns at once (several calls are heard one after
  // the other).
  virtual void Beep() = 0;

  // Number of mouse buttons, 0 when there is no mouse.
  virtual int MouseButtonCount() = 0;

  // The program moved the pointer (MouseMoveTo); position in mode pixels.
  virtual void WarpPointer(int16_t x, int16_t y) = 0;

  // The program has ended (status 0): the backend may show the last frame
  // once more and release the display.
  virtual void Shutdown() {}
};

// A backend that passes every call on to another: the base of the backends
// that watch or steer a session (recording, replay, description, animated
// pictures), each overriding only what it changes.
class ForwardingBackend : public Backend {
 public:
  explicit ForwardingBackend(Backend& inner) : inner_(inner) {}

  void AttachFrame(const Frame* frame) override { inner_.AttachFrame(frame); }
  int64_t NowUs() override { return inner_.NowUs(); }
  bool CollectEvents(std::vector<InputEvent>& out) override { return inner_.CollectEvents(out); }
  void WaitUntil(int64_t deadline_us) override { inner_.WaitUntil(deadline_us); }
  void WaitForInput() override { inner_.WaitForInput(); }
  void Beep() override { inner_.Beep(); }
  int MouseButtonCount() override { return inner_.MouseButtonCount(); }
  void WarpPointer(int16_t x, int16_t y) override { inner_.WarpPointer(x, y); }
  void Shutdown() override { inner_.Shutdown(); }

 protected:
  Backend& inner_;
};

}  // namespace lumiere
