// Chapter 4: optical instruments.
#pragma once

#include "services/globals.h"
#include "services/screen_id.h"
#include "services/services.h"

namespace lumiere {

ScreenId ZoomScreen(Services& sv, Globals& g);
ScreenId RightPrismScreen(Services& sv, Globals& g);
ScreenId EyeScreen(Services& sv, Globals& g);
ScreenId MicroscopeScreen(Services& sv, Globals& g);
ScreenId GalileanTelescopeScreen(Services& sv, Globals& g);

}  // namespace lumiere
