// Still to come: the full diagram. For now the axis and the object bar.
#include <algorithm>

#include "mirrors_lenses/object_image_cycle.h"
#include "mirrors_lenses/screens.h"
#include "services/cp437_text.h"

namespace lumiere {
namespace {

constexpr CycleConfig kCycle{260, 80, true, true, false, false, false, PointerCall::Hide, DrawPlaneMirror};

}  // namespace

ScreenId PlaneMirrorScreen(Services& sv, Globals& g) { return RunObjectImageCycle(sv, g, kCycle); }

void DrawPlaneMirror(Services& sv, Globals& g) {
  sv.ClearScreen();
  g.objX = std::clamp<int16_t>(g.objX, 210, 580);
  g.objY = std::clamp<int16_t>(g.objY, 80, 330);
  sv.DrawLine(0, 200, 639, 200, 15);
  sv.MoveCursor(1, 26);
  sv.PrintLine("MIROIR PLAN"_cp);
  sv.FillBox(g.objX, g.objY, g.objX + 3, 200, 14);
}

}  // namespace lumiere
