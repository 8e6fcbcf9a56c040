// Reading the keyboard and the mouse into the program-wide variables, the
// way every screen does it.
#pragma once

#include <cstdint>

#include "services/globals.h"
#include "services/services.h"

namespace lumiere {

// key = PollKey; keyLen = its length; keyCode = its scan code when it is an
// extended key (keyLen 2), otherwise keyCode keeps its value.
inline void ReadKey(Services& sv, Globals& g) {
  g.key = sv.PollKey();
  g.keyLen = static_cast<int16_t>(g.key.size());
  if (g.keyLen == 2) g.keyCode = g.key.substr(1, 1);
}

struct NoStepPerPoll {
  void operator()() const {}
};

// Which of the two each poll reads first. It matters at the moment input
// comes: a poll that finds nothing lets the program rest, and the read after
// the rest sees what came during it.
enum class PollOrder : uint8_t { KeyFirst, MouseFirst };

// The wait of a picture or a menu: key = PollKey and the buttons and the
// pointer into `buttons`, (x, y), again until a key comes or a button is
// down. `each_poll` runs after every poll (a menu updates its choice there).
template <typename StepPerPoll = NoStepPerPoll>
void PollUntilKeyOrButton(Services& sv, Globals& g, int16_t& x, int16_t& y, PollOrder order = PollOrder::KeyFirst,
                          StepPerPoll each_poll = {}) {
  do {
    if (order == PollOrder::MouseFirst) sv.MouseRead(g.buttons, x, y);
    g.key = sv.PollKey();
    if (order == PollOrder::KeyFirst) sv.MouseRead(g.buttons, x, y);
    each_poll();
  } while (g.key.empty() && g.buttons <= 0);
}

}  // namespace lumiere
