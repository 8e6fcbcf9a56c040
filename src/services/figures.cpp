#include "services/figures.h"

namespace lumiere {

void DrawThickRay(Services& sv, int x1, int y1, int x2, int y2, int colour, int n) {
  for (int k = 1; k <= n; ++k) sv.DrawLine(x1 + k, y1 + k, x2 + k, y2 + k, colour);
}

void DrawPanel(Services& sv, Globals& g, int left, int top, int right, int bottom,
               PanelColours colours, int shadowOffset) {
  g.objX = static_cast<int16_t>(left);
  g.objY = static_cast<int16_t>(top);
  const int s = shadowOffset;
  sv.FillBox(left + 2 * s, top + s, right + 2 * s, bottom + s, colours.shadow);
  sv.FillBox(left - 4, top - 2, right + 4, bottom + 2, colours.frame);
  sv.DrawBox(left, top, right, bottom, colours.outline);
  sv.FillBox(left + 2, top + 1, right - 2, bottom - 1, colours.fill);
}

}  // namespace lumiere
