// The main menu: the four chapters and the quit item, chosen with a click on
// an item's row or its digit key; the last choice is remembered and repeated
// on a key or click that matches nothing.
#include "navigation/menu.h"
#include "text/cp437_text.h"

namespace lumiere {

ScreenId MainMenu(Services& sv, Globals& g) {
  static constexpr auto kRows = MenuRows(ScreenId::MainMenu);
  g.mainChoice = RunMenuLoop(sv, g, "lum0.gif"_cp, kRows, g.mainChoice);
  // mainChoice is 0 until a first item is chosen (Globals starts zeroed): a
  // key or click that matches no item on the first visit leads to the
  // chapter 1 menu.
  if (g.mainChoice < 1 || g.mainChoice > static_cast<int16_t>(kRows.size())) return ScreenId::Chapter1Menu;
  HighlightItem(sv, kRows[g.mainChoice - 1]);
  static constexpr auto kScreens = MenuScreens<ScreenId::MainMenu>();
  if (g.mainChoice > static_cast<int16_t>(kScreens.size())) sv.EndProgram();  // the last item quits
  return StartFromMenu(sv, kScreens[g.mainChoice - 1]);
}

}  // namespace lumiere
