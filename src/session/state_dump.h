// The program's state as one JSON object: the running screen, whether the
// program has ended, the display and pointer state, the program time, and
// every program-wide variable under its own name.
#pragma once

#include <string>

#include "services/globals.h"
#include "services/screen_id.h"
#include "services/services.h"

namespace lumiere {

std::string StateJson(Services& sv, const Globals& g, ScreenId screen, bool ended);

}  // namespace lumiere
