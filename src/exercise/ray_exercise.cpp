// Still to come: shows the screen's title and goes back on any key or click.
#include "exercise/screens.h"
#include "navigation/placeholder.h"
#include "services/cp437_text.h"

namespace lumiere {

ScreenId RayExercise(Services& sv, Globals& g) {
  return PlaceholderScreen(sv, g, "CONSTRUCTION D'UNE IMAGE"_cp, ScreenId::MainMenu);
}

}  // namespace lumiere
