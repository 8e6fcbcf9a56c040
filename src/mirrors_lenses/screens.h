// Chapter 2: mirrors and lenses.
#pragma once

#include "services/globals.h"
#include "services/screen_id.h"
#include "services/services.h"

namespace lumiere {

ScreenId PlaneMirrorScreen(Services& sv, Globals& g);
ScreenId ConvergingLensScreen(Services& sv, Globals& g);
ScreenId DivergingLensScreen(Services& sv, Globals& g);
ScreenId ConvergingMirrorScreen(Services& sv, Globals& g);
ScreenId DivergingMirrorScreen(Services& sv, Globals& g);

// The drawing steps: each clears the screen, applies its limits to objX and
// objY (storing them back) and draws the whole diagram. They read no input.
void DrawPlaneMirror(Services& sv, Globals& g);
void DrawConvergingLens(Services& sv, Globals& g);
void DrawDivergingLens(Services& sv, Globals& g);
void DrawConvergingMirror(Services& sv, Globals& g);
void DrawDivergingMirror(Services& sv, Globals& g);

}  // namespace lumiere
