// Starts the course at one screen (a link: `--ecran NAME`, the page's
// `#NAME`) in exactly the state a learner who came through the menus would
// leave: the real title and menus run first, on a clock of their own, typing
// the menu digits that lead to the screen, and nothing of them is shown,
// recorded or heard. So the menus' remembered choices, the last key, the
// picture file, the pointer and everything a screen reads that another left
// are what that learner would have, by construction.
//
// The way there is the learner's who waits for each screen: the title's three
// seconds, each menu's digit typed as soon as the menu waits for it, each
// highlight's second. The program's clock keeps that time (the state dump's
// `timeMs` is 5000 as a chapter menu's demonstration is entered); the
// backend below, its script, recording and clip start at the screen, at
// their own zero.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "services/screen_id.h"
#include "session/screen_table.h"

namespace lumiere {

// The digits typed in the menus to reach `target` from the main menu, in
// order: "42" for the eye (chapter 4, item 2), "" for the title and the main
// menu.
std::string MenuKeysTo(ScreenId target);

class ThroughMenusBackend final : public ForwardingBackend {
 public:
  ThroughMenusBackend(Backend& inner, ScreenId target);

  // To be called as each screen is entered; the target's entry hands every
  // later call over to the inner backend. True once the target is reached.
  bool Entered(ScreenId screen);
  bool arrived() const { return arrived_; }

  int64_t NowUs() override;
  bool CollectEvents(std::vector<InputEvent>& out) override;
  void WaitUntil(int64_t deadline_us) override;
  void WaitForInput() override;
  void Beep() override;

 private:
  void Arrive();

  ScreenId target_;
  std::string keys_;        // still to be typed, in order
  bool keyDue_ = false;    // the next key is typed at the next collection
  bool arrived_ = false;
  int64_t clockUs_ = 0;    // the way's own clock until arrival
  int64_t offsetUs_ = 0;   // program time minus the inner clock, from arrival on
};

// The observer RunScreens needs with `way`: tells it each screen entered and
// passes to `onEnter` (when set) the screens from the target on.
ScreenObserver SeenFromArrival(ThroughMenusBackend& way, ScreenObserver onEnter = {});

}  // namespace lumiere
