// The three chapter menus work alike: a picture, a table of items whose last
// one goes back to the main menu, and a remembered choice.
#pragma once

#include <span>

#include "navigation/menu.h"

namespace lumiere {

// `screens[i]` is started by item i + 1; the item after them goes back to
// the main menu. A choice-less exit ends the program.
ScreenId RunChapterMenu(Services& sv, Globals& g, std::string_view picture_cp437,
                        std::span<const MenuItem> items, std::span<const ScreenId> screens,
                        int16_t& choice);

}  // namespace lumiere
