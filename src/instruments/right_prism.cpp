// Still to come: shows the screen's title and goes back on any key or click.
#include "instruments/screens.h"
#include "navigation/placeholder.h"
#include "services/cp437_text.h"

namespace lumiere {

ScreenId RightPrismScreen(Services& sv, Globals& g) {
  return PlaceholderScreen(sv, g, "PRISME DROIT"_cp, ScreenId::Chapter4Menu);
}

}  // namespace lumiere
