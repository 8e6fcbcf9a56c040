// Chapter 1 menu: path of light, rainbow, Young's slits, electromagnetic
// spectrum, and back to the main menu.
#include "navigation/chapter_menu.h"
#include "text/cp437_text.h"

namespace lumiere {

ScreenId Chapter1Menu(Services& sv, Globals& g) {
  static constexpr auto kScreens = MenuScreens<ScreenId::Chapter1Menu>();
  return RunChapterMenu(sv, g, "lum1.gif"_cp, MenuRows(ScreenId::Chapter1Menu), kScreens, g.chapter1Choice);
}

}  // namespace lumiere
