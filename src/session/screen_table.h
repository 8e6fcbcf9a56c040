#pragma once

#include <functional>

#include "services/globals.h"
#include "services/screen_id.h"
#include "services/services.h"

namespace lumiere {

ScreenFunction FunctionOf(ScreenId id);

using ScreenObserver = std::function<void(ScreenId, Services&, Globals&)>;

// The trampoline: runs `current` and every screen it leads to, keeping
// `current` up to date, until the run ends (ProgramExit) or fails
// (FatalError). `onEnter`, when set, sees each screen as it is entered.
[[noreturn]] void RunScreens(Services& sv, Globals& g, ScreenId& current,
                             const ScreenObserver& onEnter = {});

}  // namespace lumiere
