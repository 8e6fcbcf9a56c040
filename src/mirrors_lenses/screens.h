// Chapter 2, mirrors and lenses: the drawing steps (the screens themselves
// are declared with the screen list).
#pragma once

#include "services/globals.h"
#include "services/screen_id.h"
#include "services/services.h"

namespace lumiere {

// The drawing steps: each clears the screen, applies its limits to objX and
// objY (storing them back) and draws the whole diagram. They read no input.
void DrawPlaneMirror(Services& sv, Globals& g);
void DrawConvergingLens(Services& sv, Globals& g);
void DrawDivergingLens(Services& sv, Globals& g);
void DrawConvergingMirror(Services& sv, Globals& g);
void DrawDivergingMirror(Services& sv, Globals& g);

}  // namespace lumiere
