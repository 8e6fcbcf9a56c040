/*
 * Leads the program through its menus to a chosen screen by feeding it digits on a simulated
 * clock, then passes calls on to the wrapped backend. Before arrival a timed wait only moves
 * clockUs_, and WaitForInput marks a digit as due for the next CollectEvents. Entered must be told
 * of each screen, as it alone triggers the arrival; SeenFromArrival does this.
 */
#include "session/through_menus.h"

#include <algorithm>

#include "services/services.h"

namespace lumiere {

std::string MenuKeysTo(ScreenId target) {
  std::string keys;
  for (ScreenId at = target;;) {
    const ScreenEntry& entry = kScreenEntries[static_cast<size_t>(at)];
    if (entry.item == 0) return keys;
    // The walk goes from the target upwards, so each digit is put in front; an item must be a
    // single digit, 1 to 9.
    keys.insert(keys.begin(), static_cast<char>('0' + entry.item));
    at = entry.menu;
  }
}

ThroughMenusBackend::ThroughMenusBackend(Backend& inner, ScreenId target)
    : ForwardingBackend(inner), target_(target), keys_(MenuKeysTo(target)) {}

bool ThroughMenusBackend::Entered(ScreenId screen) {
  if (!arrived_ && screen == target_ && keys_.empty()) Arrive();
  return arrived_;
}

void ThroughMenusBackend::Arrive() {
  arrived_ = true;
  // Keeps program time from jumping: with clockUs_ at 5,000,000 and the inner clock at 200,000 the
  // offset is 4,800,000, and NowUs goes on from 5,000,000.
  offsetUs_ = clockUs_ - inner_.NowUs();
}

int64_t ThroughMenusBackend::NowUs() { return arrived_ ? inner_.NowUs() + offsetUs_ : clockUs_; }

bool ThroughMenusBackend::CollectEvents(std::vector<InputEvent>& out) {
  if (arrived_) return inner_.CollectEvents(out);
  if (keyDue_) {
    keyDue_ = false;
    InputEvent key;
    key.kind = InputEvent::Kind::KeyDown;
    key.key = std::string(1, keys_.front());
    keys_.erase(keys_.begin());
    out.push_back(std::move(key));
  }
  return false;
}

void ThroughMenusBackend::WaitUntil(int64_t deadline_us) {
  if (arrived_) return inner_.WaitUntil(deadline_us - offsetUs_);
  clockUs_ = std::max(clockUs_, deadline_us);
}

// On the way, the program waits for input only in a menu: it gets the next
// digit at once.
void ThroughMenusBackend::WaitForInput() {
  if (arrived_) return inner_.WaitForInput();
  if (keys_.empty()) {
    throw FatalError("the way to the screen " + std::string(LinkName(target_)) + " waits for a key no menu needs");
  }
  keyDue_ = true;
}

void ThroughMenusBackend::Beep() {
  if (arrived_) inner_.Beep();
}

ScreenObserver SeenFromArrival(ThroughMenusBackend& way, ScreenObserver onEnter) {
  // `way` is held by reference and must outlive the observer.
  return [&way, onEnter = std::move(onEnter)](ScreenId screen, Services& sv, Globals& g) {
    if (way.Entered(screen) && onEnter) onEnter(screen, sv, g);
  };
}

}  // namespace lumiere
