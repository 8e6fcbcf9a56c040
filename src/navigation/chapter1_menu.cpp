// Chapter 1 menu: path of light, rainbow, Young's slits, electromagnetic
// spectrum, and back to the main menu.
#include <array>

#include "navigation/chapter_menu.h"
#include "navigation/screens.h"
#include "services/cp437_text.h"

namespace lumiere {

ScreenId Chapter1Menu(Services& sv, Globals& g) {
  static constexpr std::array kScreens{ScreenId::PathOfLightScreen, ScreenId::RainbowScreen,
                                       ScreenId::YoungSlitsScreen, ScreenId::SpectrumScreen};
  return RunChapterMenu(sv, g, "lum1.gif"_cp, kFiveItemRows, kScreens, g.chapter1Choice);
}

}  // namespace lumiere
