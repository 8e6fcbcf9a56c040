// Still to come: shows the screen's title and goes back on any key or click.
#include "light_waves/screens.h"
#include "navigation/placeholder.h"
#include "services/cp437_text.h"

namespace lumiere {

ScreenId SpectrumScreen(Services& sv, Globals& g) {
  return PlaceholderScreen(sv, g, "LE SPECTRE ELECTROMAGNETIQUE"_cp, ScreenId::Chapter1Menu);
}

}  // namespace lumiere
