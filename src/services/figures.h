// Two drawing routines shared by several screens, built only from lines and
// boxes and keeping no state of their own.
#pragma once

#include "services/globals.h"
#include "services/services.h"

namespace lumiere {

// n one-pixel lines, the k-th from (x1 + k, y1 + k) to (x2 + k, y2 + k) for
// k = 1..n; the base line itself is not drawn, and n < 1 draws nothing.
void DrawThickRay(Services& sv, int x1, int y1, int x2, int y2, int colour, int n);

struct PanelColours {
  int shadow = 8, frame = 15, outline = 0, fill = 11;
};

// A raised panel: drop shadow shifted (2s, s), white frame 4 pixels wider and
// 2 taller than the face, black outline, face fill. The panel's left and top
// are carried in the shared object position, so objX, objY are set to them
// (the exercise's pen relies on that).
void DrawPanel(Services& sv, Globals& g, int left, int top, int right, int bottom,
               PanelColours colours, int shadowOffset);

}  // namespace lumiere
