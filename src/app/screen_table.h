#pragma once

#include "services/globals.h"
#include "services/screen_id.h"
#include "services/services.h"

namespace lumiere {

ScreenFunction FunctionOf(ScreenId id);

// The trampoline: runs `current` and every screen it leads to, keeping
// `current` up to date, until the run ends (ProgramExit) or fails (FatalError).
[[noreturn]] void RunScreens(Services& sv, Globals& g, ScreenId& current);

}  // namespace lumiere
