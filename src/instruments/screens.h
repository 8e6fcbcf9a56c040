// Chapter 4, optical instruments: the drawing steps the benchmarks call on
// their own (the screens themselves are declared with the screen list).
#pragma once

#include "services/globals.h"
#include "services/screen_id.h"
#include "services/services.h"

namespace lumiere {

// Drawing steps of these screens, called by their screens and, on their own,
// by the redraw benchmarks.
void RedrawZoom(Services& sv, Globals& g);              // the diagram band for objX, focus2X
bool EyePass(Services& sv, Globals& g);                 // one accommodation pass; true: series ends
void DrawRightPrismFigure(Services& sv, Globals& g);    // the prism, the ray for objY, its labels
void RedrawGalileanTelescope(Services& sv, Globals& g); // the diagram for elemX

}  // namespace lumiere
