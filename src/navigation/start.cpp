// The program's start: the tables, the mouse check, the title picture for
// three seconds, then the main menu.
#include "services/globals.h"
#include "services/screen_id.h"
#include "services/services.h"
#include "text/cp437_text.h"
#include "services/picture.h"

namespace lumiere {

ScreenId Start(Services& sv, Globals& g) {
  // The program-wide tables are part of Globals, zeroed at creation.
  if (sv.MouseReset() == 0) {
    sv.SetScreenMode(0);
    sv.EndProgram();
  }
  g.pictureFile = std::string("titrlumi.gif"_cp);
  sv.SetScreenMode(13);
  ShowPicture(sv, g);
  sv.MouseHide();
  sv.Pause(3);
  return ScreenId::MainMenu;
}

}  // namespace lumiere
