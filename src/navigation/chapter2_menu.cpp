// Chapter 2 menu: plane mirror, converging mirror, diverging mirror,
// converging lens, diverging lens, and back to the main menu.
#include "navigation/chapter_menu.h"
#include "text/cp437_text.h"

namespace lumiere {

ScreenId Chapter2Menu(Services& sv, Globals& g) {
  static constexpr auto kScreens = MenuScreens<ScreenId::Chapter2Menu>();
  return RunChapterMenu(sv, g, "lum2.gif"_cp, MenuRows(ScreenId::Chapter2Menu), kScreens, g.chapter2Choice);
}

}  // namespace lumiere
