// Reading the keyboard into the program-wide variables, as the screens with
// arrow keys do it.
#pragma once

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

}  // namespace lumiere
