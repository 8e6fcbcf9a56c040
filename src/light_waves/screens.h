// Chapter 1: light and waves.
#pragma once

#include "services/globals.h"
#include "services/screen_id.h"
#include "services/services.h"

namespace lumiere {

// Each screen runs until the learner leaves it, then returns the id of the screen to show next.
ScreenId PathOfLightScreen(Services& sv, Globals& g);
ScreenId RainbowScreen(Services& sv, Globals& g);
ScreenId YoungSlitsScreen(Services& sv, Globals& g);
ScreenId SpectrumScreen(Services& sv, Globals& g);

}  // namespace lumiere
