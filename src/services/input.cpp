// Keyboard queue, mouse, pause, step delay, bell and the end of the program.
//
// Input arrives from the backend only when the program polls or waits. When
// two polls of the same kind in a row find nothing new since the poll before
// them (no event applied, no wait in between), the program is spinning in an
// input loop: the backend may then rest until input is likely. On the window
// that is a short sleep, so a screen at rest costs almost no CPU; headless it
// is the jump of the virtual clock to the next script event. One unchanged
// poll is not enough: a screen that draws and then polls once before its next
// pause (the spectrum's cycle, a new screen after a menu) is not at rest.
//
// Mouse buttons are sampled by MouseRead, so a click shorter than the gap
// between two reads is not seen. A press and its release that arrive in one
// batch while the program polls (a touchpad tap, a synthetic click) are an
// instant click: the release is held back so that the next MouseRead sees
// the button down and the read after it sees it up. A click taken in during
// a wait (a pause, a step delay) or while waiting for the buttons to go up is
// not held, and a wait lets go of a held one: a click made during a pause
// stays unseen.
#include <algorithm>

#include "services/services.h"

namespace lumiere {

bool Services::PumpEvents(InstantClicks clicks) {
  bool key_went_down = false;
  for (;;) {
    eventScratch_.clear();
    const bool more = backend_.CollectEvents(eventScratch_);
    uint8_t pressed_in_batch = 0;
    for (const InputEvent& event : eventScratch_) {
      ++eventSerial_;
      switch (event.kind) {
        case InputEvent::Kind::KeyDown:
          key_went_down = true;
          if (!event.key.empty() && keyQueue_.size() < kKeyQueueSize) keyQueue_.push_back(event.key);
          break;
        case InputEvent::Kind::MouseMove:
          frame_.pointerX = std::clamp<int16_t>(event.x, 0, static_cast<int16_t>(frame_.width - 1));
          frame_.pointerY = std::clamp<int16_t>(event.y, 0, static_cast<int16_t>(frame_.height - 1));
          break;
        case InputEvent::Kind::ButtonDown:
          mouseButtons_ |= event.button;
          pressed_in_batch |= event.button;
          heldReleases_ &= static_cast<uint8_t>(~event.button);
          break;
        case InputEvent::Kind::ButtonUp:
          if (clicks == InstantClicks::Hold && (pressed_in_batch & event.button) != 0) {
            heldReleases_ |= event.button;
          } else {
            mouseButtons_ &= static_cast<uint8_t>(~event.button);
            heldReleases_ &= static_cast<uint8_t>(~event.button);
          }
          break;
      }
    }
    if (!more) break;
  }
  return key_went_down;
}

void Services::ApplyHeldReleases() {
  if (heldReleases_ == 0) return;
  mouseButtons_ &= static_cast<uint8_t>(~heldReleases_);
  heldReleases_ = 0;
  ++eventSerial_;  // a state the program has not read yet: the next poll must not rest
}

void Services::MaybeRestWhenIdle(PollKind kind) {
  PollMark& last = lastPoll_[static_cast<int>(kind)];
  const bool unchanged = last.events == eventSerial_ && last.waits == waitSerial_;
  last.unchanged = unchanged ? last.unchanged + (last.unchanged < 2) : 0;
  if (last.unchanged >= 2) {
    backend_.WaitForInput();
    PumpEvents(InstantClicks::Hold);
  }
  last.events = eventSerial_;
  last.waits = waitSerial_;
}

std::string Services::PollKey() {
  PumpEvents(InstantClicks::Hold);
  if (keyQueue_.empty()) MaybeRestWhenIdle(PollKind::Key);
  if (keyQueue_.empty()) return {};
  std::string key = std::move(keyQueue_.front());
  keyQueue_.pop_front();
  ++eventSerial_;  // taking a key is progress: the next mouse poll must not rest
  return key;
}

void Services::WaitUntilDeadline(int64_t deadline_us, bool key_ends_wait) {
  ++waitSerial_;
  ApplyHeldReleases();
  for (;;) {
    if (PumpEvents(InstantClicks::Release) && key_ends_wait) return;
    if (backend_.NowUs() >= deadline_us) return;
    backend_.WaitUntil(deadline_us);
  }
}

void Services::Pause(int seconds) {
  WaitUntilDeadline(backend_.NowUs() + static_cast<int64_t>(std::max(seconds, 0)) * 1'000'000, true);
}

// Keeps the pace of an animation under load: each step ends one delay after
// the previous step's end, so a late wake-up is made up by the steps after it
// instead of adding up. A chain broken for longer than a catch-up window (the
// animation had stopped, or the machine stalled) starts afresh from now.
void Services::StepDelay(int64_t delay_us) {
  constexpr int64_t kCatchUpWindowUs = 100'000;
  const int64_t now = backend_.NowUs();
  const int64_t base = nextStepDeadlineUs_ + delay_us >= now - kCatchUpWindowUs ? nextStepDeadlineUs_ : now;
  nextStepDeadlineUs_ = base + delay_us;
  WaitUntilDeadline(nextStepDeadlineUs_, false);
}

void Services::Beep() { backend_.Beep(); }

void Services::EndProgram() { throw ProgramExit{0}; }

void Services::UpdatePointerVisibility() {
  const bool visible = hasMouse_ && pointerCounter_ == 0;
  if (visible != frame_.pointerVisible) {
    frame_.pointerVisible = visible;
    Touch();
  }
}

int Services::MouseReset() {
  const int count = backend_.MouseButtonCount();
  hasMouse_ = count > 0;
  pointerCounter_ = -1;
  mouseButtons_ = 0;
  heldReleases_ = 0;
  UpdatePointerVisibility();
  return count;
}

void Services::MouseShow() {
  if (!hasMouse_) return;
  pointerCounter_ = std::min(pointerCounter_ + 1, 0);
  UpdatePointerVisibility();
}

void Services::MouseHide() {
  if (!hasMouse_) return;
  if (pointerCounter_ > -32768) --pointerCounter_;
  UpdatePointerVisibility();
}

void Services::MouseRead(int16_t& buttons, int16_t& x, int16_t& y) {
  PumpEvents(InstantClicks::Hold);
  MaybeRestWhenIdle(PollKind::Mouse);
  if (!hasMouse_) {
    buttons = x = y = 0;
    return;
  }
  buttons = mouseButtons_;
  x = frame_.pointerX;
  y = frame_.pointerY;
  ApplyHeldReleases();
}

void Services::WaitForButtonsUp() {
  ApplyHeldReleases();
  PumpEvents(InstantClicks::Release);
  while (hasMouse_ && mouseButtons_ != 0) {
    backend_.WaitForInput();
    PumpEvents(InstantClicks::Release);
  }
}

void Services::MouseMoveTo(int x, int y) {
  if (!hasMouse_) return;
  frame_.pointerX = static_cast<int16_t>(std::clamp(x, 0, frame_.width - 1));
  frame_.pointerY = static_cast<int16_t>(std::clamp(y, 0, frame_.height - 1));
  backend_.WarpPointer(frame_.pointerX, frame_.pointerY);
  Touch();
}

}  // namespace lumiere
