// Start, title, main menu and the three chapter menus.
#pragma once

#include "services/globals.h"
#include "services/screen_id.h"
#include "services/services.h"

namespace lumiere {

ScreenId Start(Services& sv, Globals& g);
ScreenId MainMenu(Services& sv, Globals& g);
ScreenId Chapter1Menu(Services& sv, Globals& g);
ScreenId Chapter2Menu(Services& sv, Globals& g);
ScreenId Chapter4Menu(Services& sv, Globals& g);

}  // namespace lumiere
