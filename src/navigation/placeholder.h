// A screen still to come: its French title on a cleared screen; any key or
// button goes back to its menu.
#pragma once

#include <string_view>

#include "services/globals.h"
#include "services/screen_id.h"
#include "services/services.h"

namespace lumiere {

ScreenId PlaceholderScreen(Services& sv, Globals& g, std::string_view title_cp437, ScreenId back);

}  // namespace lumiere
