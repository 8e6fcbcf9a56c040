// Still to come: the full diagram. For now the axis and the object bar.
#include <algorithm>

#include "mirrors_lenses/object_image_cycle.h"
#include "mirrors_lenses/screens.h"
#include "services/cp437_text.h"

namespace lumiere {
namespace {

constexpr CycleConfig kCycle{200, 140, false, true, false, false, false, PointerCall::Hide, DrawConvergingLens};

}  // namespace

ScreenId ConvergingLensScreen(Services& sv, Globals& g) { return RunObjectImageCycle(sv, g, kCycle); }

void DrawConvergingLens(Services& sv, Globals& g) {
  sv.ClearScreen();
  g.objX = std::clamp<int16_t>(g.objX, 1, 639);
  g.objY = std::clamp<int16_t>(g.objY, 20, 380);
  sv.DrawLine(0, 200, 639, 200, 15);
  sv.MoveCursor(1, 26);
  sv.PrintLine("LENTILLE CONVERGENTE"_cp);
  sv.FillBox(g.objX, g.objY, g.objX + 3, 200, 14);
}

}  // namespace lumiere
