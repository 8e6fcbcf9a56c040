// Still to come: shows the screen's title and goes back on any key or click.
#include "light_waves/screens.h"
#include "navigation/placeholder.h"
#include "services/cp437_text.h"

namespace lumiere {

ScreenId RainbowScreen(Services& sv, Globals& g) {
  return PlaceholderScreen(sv, g, "L'ARC-EN-CIEL"_cp, ScreenId::Chapter1Menu);
}

}  // namespace lumiere
