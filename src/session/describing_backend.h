// The window's --describe: a Backend that forwards every call to the real
// one and writes the screen's description to a stream, one line, when its
// words change. The screen is looked at only when the program comes to rest
// (an idle input poll, or a wait of half a second or more: a pause), never
// between animation steps; and a description is written once the screen has
// held it for a moment (or a pause begins), so a held arrow key gives one
// line where it stops, not one per step, and a screen reader is not flooded.
// On the same screen a line says only what changed (the sentences not heard
// in the one before); F2, which no screen uses and which the program never
// sees, writes the whole description again. The end is said as the run ends.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

#include "session/describe_screen.h"
#include "platform/backend.h"
#include "text/cp437_text.h"

namespace lumiere {

class DescribingBackend : public ForwardingBackend {
 public:
  DescribingBackend(Backend& inner, std::ostream& out) : ForwardingBackend(inner), out_(out) {}

  // What to describe; set once the Services exist, before the run.
  void Watch(const Services* sv, const Globals* g, const ScreenId* screen) {
    sv_ = sv, g_ = g, screen_ = screen;
  }

  bool CollectEvents(std::vector<InputEvent>& out) override;
  void WaitUntil(int64_t deadline_us) override;
  void WaitForInput() override;
  void Shutdown() override;

 private:
  void Rest(bool pause, int64_t nowUs);
  void Write(const std::string& description, ScreenId screen);
  void WritePending();

  std::ostream& out_;
  const Services* sv_ = nullptr;
  const Globals* g_ = nullptr;
  const ScreenId* screen_ = nullptr;
  DescriptionWatcher watcher_;
  std::string pending_;        // described, not yet written
  ScreenId pendingScreen_ = ScreenId::Start;  // the screen pending_ describes
  int64_t pendingSinceUs_ = 0;
  std::string written_;        // the last description written (whole, though only its changes were)
  ScreenId writtenScreen_ = ScreenId::Start;
};

// The key that repeats the whole description, in the window and in the page.
inline constexpr std::string_view kRepeatDescriptionKey{"\0\x3C", 2};  // F2

// Said when the program ends, in the window and in the page (in French; the
// window says it in the course's language).
inline constexpr std::string_view kProgramEnded = N_("Le programme est terminé.");

}  // namespace lumiere
