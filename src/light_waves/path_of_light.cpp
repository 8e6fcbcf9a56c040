// Still to come: shows the screen's title and goes back on any key or click.
#include "light_waves/screens.h"
#include "navigation/placeholder.h"
#include "services/cp437_text.h"

namespace lumiere {

ScreenId PathOfLightScreen(Services& sv, Globals& g) {
  return PlaceholderScreen(sv, g, "LE TRAJET DE LA LUMIERE"_cp, ScreenId::Chapter1Menu);
}

}  // namespace lumiere
