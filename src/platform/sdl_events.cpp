// Runs on: SDL2's event queue, whatever video driver it has.
// Cannot: see keys held down (the program sees presses), or a press outside the window.
// Depends on: SDL2 events; sdl_key_mapping for the keys.
#include "platform/sdl_events.h"

#include <iterator>
#include <utility>

namespace lumiere {
namespace {

InputEvent PositionEvent(InputEvent::Kind kind, uint8_t button, int16_t x, int16_t y) {
  InputEvent input;
  input.kind = kind;
  input.button = button;
  input.x = x, input.y = y;
  return input;
}

uint8_t ButtonBit(uint8_t sdl_button) {
  if (sdl_button == SDL_BUTTON_LEFT) return 1;
  if (sdl_button == SDL_BUTTON_RIGHT) return 2;
  if (sdl_button == SDL_BUTTON_MIDDLE) return 4;
  return 0;
}

}  // namespace

WindowAction SdlEvents::Translate(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_TEXTINPUT) TakeKeys(true);
  switch (event.type) {
    case SDL_QUIT:
      throw ProgramExit{0};
    case SDL_WINDOWEVENT:
      return HandleWindowEvent(event.window);
    case SDL_KEYDOWN: {
      const bool toggle = keys_.KeyDown(event.key.keysym.sym, event.key.keysym.mod, event.key.repeat != 0);
      TakeKeys(false);
      return toggle ? WindowAction::ToggleFullscreen : WindowAction::None;
    }
    case SDL_TEXTINPUT:
      keys_.Text(event.text.text);
      TakeKeys(false);
      break;
    case SDL_MOUSEMOTION:
      MouseTo(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      Button(ButtonBit(event.button.button), event.type == SDL_MOUSEBUTTONDOWN, event.button.x, event.button.y);
      break;
    default:
      break;
  }
  return WindowAction::None;
}

void SdlEvents::MoveTo(std::vector<InputEvent>& out) {
  out.insert(out.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
  pending_.clear();
}

void SdlEvents::TakeKeys(bool end_of_keys) {
  keyEntries_.clear();
  keys_.Take(keyEntries_, end_of_keys);
  for (std::string& key : keyEntries_) {
    InputEvent input;
    input.kind = InputEvent::Kind::KeyDown;
    if (keySeen_) keySeen_(key);
    input.key = std::move(key);
    pending_.push_back(std::move(input));
  }
}

WindowAction SdlEvents::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      throw ProgramExit{0};
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return WindowAction::Repaint;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // A button released outside the window would otherwise stay down for
      // the program; keys need nothing: the program sees presses, not holds.
      for (uint8_t button : {uint8_t{1}, uint8_t{2}, uint8_t{4}}) {
        if ((heldButtons_ & button) == 0) continue;
        pending_.push_back(PositionEvent(InputEvent::Kind::ButtonUp, button, mouseX_, mouseY_));
      }
      heldButtons_ = 0;
      break;
    default:
      break;
  }
  return WindowAction::None;
}

// Reports a MouseMove when the mode pixel changed.
void SdlEvents::MouseTo(int window_x, int window_y) {
  const ModePoint point = toMode_(window_x, window_y);
  if (point.x == mouseX_ && point.y == mouseY_) return;
  mouseX_ = point.x, mouseY_ = point.y;
  pending_.push_back(PositionEvent(InputEvent::Kind::MouseMove, 0, point.x, point.y));
}

// A press or release carries its position: the pointer is moved there first.
void SdlEvents::Button(uint8_t button, bool down, int window_x, int window_y) {
  if (button == 0) return;
  MouseTo(window_x, window_y);
  if (down) {
    heldButtons_ |= button;
  } else {
    heldButtons_ &= static_cast<uint8_t>(~button);
  }
  pending_.push_back(PositionEvent(down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp, button,
                                   mouseX_, mouseY_));
}

}  // namespace lumiere
