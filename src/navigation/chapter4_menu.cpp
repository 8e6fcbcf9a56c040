// Chapter 4 menu: right prism, eye, microscope, zoom, Galilean telescope,
// and back to the main menu.
#include "navigation/chapter_menu.h"
#include "text/cp437_text.h"

namespace lumiere {

ScreenId Chapter4Menu(Services& sv, Globals& g) {
  static constexpr auto kScreens = MenuScreens<ScreenId::Chapter4Menu>();
  return RunChapterMenu(sv, g, "lum3.gif"_cp, MenuRows(ScreenId::Chapter4Menu), kScreens, g.chapter4Choice);
}

}  // namespace lumiere
