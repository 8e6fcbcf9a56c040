// The window's events in the program's terms: keys as key strings, the
// mouse in mode pixels, a button let go outside the window released; what
// concerns the window itself (closing, resizing, full screen) is handed back
// to the window backend as a WindowAction.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/sdl_key_mapping.h"
#include "platform/view_layout.h"

namespace lumiere {

enum class WindowAction : uint8_t { None, Repaint, ToggleFullscreen };

class SdlEvents {
 public:
  // Where a window position (SDL's window coordinates) falls in the mode.
  using ToMode = std::function<ModePoint(int window_x, int window_y)>;
  // Told of every key string as it arrives (for --stats).
  using KeySeen = std::function<void(const std::string& key)>;
  SdlEvents(ToMode to_mode, KeySeen key_seen) : toMode_(std::move(to_mode)), keySeen_(std::move(key_seen)) {}

  // One SDL event; throws ProgramExit when the window is closed.
  WindowAction Translate(const SDL_Event& event);
  // The batch of events has ended: a keypad key still waiting for its text is given.
  void EndOfBatch() { TakeKeys(true); }
  // The program moved the pointer to this mode pixel: a later position
  // there is not reported again.
  void PointerMovedTo(ModePoint point) { mouseX_ = point.x, mouseY_ = point.y; }
  // The pointer is at this window position (not from an event): a move is
  // reported when its mode pixel is another.
  void PointerAt(int window_x, int window_y) { MouseTo(window_x, window_y); }

  bool HasPending() const { return !pending_.empty(); }
  void MoveTo(std::vector<InputEvent>& out);

 private:
  void TakeKeys(bool end_of_keys);
  WindowAction HandleWindowEvent(const SDL_WindowEvent& event);
  void MouseTo(int window_x, int window_y);
  void Button(uint8_t button, bool down, int window_x, int window_y);

  ToMode toMode_;
  KeySeen keySeen_;
  std::vector<InputEvent> pending_;
  KeyStream keys_;
  std::vector<std::string> keyEntries_;
  int16_t mouseX_ = -1, mouseY_ = -1;  // last position reported, in mode pixels
  uint8_t heldButtons_ = 0;
};

}  // namespace lumiere
