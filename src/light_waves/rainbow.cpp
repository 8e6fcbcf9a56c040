// The learner sees the rainbow picture with two lines on raindrops acting as a
// prism and clouds as its screen; any key or mouse button goes back.
#include "services/globals.h"
#include "services/screen_id.h"
#include "services/services.h"
#include "text/cp437_text.h"
#include "services/key_read.h"
#include "services/picture.h"

namespace lumiere {

ScreenId RainbowScreen(Services& sv, Globals& g) {
  sv.SetScreenMode(12);
  sv.ClearScreen();
  g.pictureFile = std::string("arenciel.gif"_cp);
  ShowPicture(sv, g);
  sv.MouseHide();
  sv.MoveCursor(24, 1);
  sv.PrintLine(TR("Les gouttelettes d'eau d'une averse constituent un prisme pour le soleil"));
  sv.MoveCursor(25, 1);
  sv.PrintLine(TR("    Les nuages à l'horizon sont un écran où s'affiche l'arc-en-ciel"));
  sv.MoveCursor(27, 1);
  sv.PrintLine(TR("         Cliquez ou tapez une touche  pour retourner au menu1"));
  PollUntilKeyOrButton(sv, g, g.mouseX, g.mouseY);
  return ScreenId::Chapter1Menu;
}

}  // namespace lumiere
