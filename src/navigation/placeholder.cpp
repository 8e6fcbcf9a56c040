/*
 * Draws one title line, then polls key and mouse into `g` until either reports something.
 */
#include "navigation/placeholder.h"

namespace lumiere {

ScreenId PlaceholderScreen(Services& sv, Globals& g, std::string_view title_cp437, ScreenId back) {
  sv.SetScreenMode(12);
  sv.ClearScreen();
  // A 10-byte title starts at column 36.
  sv.MoveCursor(15, 41 - static_cast<int>(title_cp437.size()) / 2);
  sv.PrintLine(title_cp437);
  do {
    g.key = sv.PollKey();
    sv.MouseRead(g.buttons, g.clickX, g.clickY);
  } while (g.key.empty() && g.buttons == 0);
  return back;
}

}  // namespace lumiere
