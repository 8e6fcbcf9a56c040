/*
 * Draws rays and panels through Services, computing every offset coordinate in 64 bits and
 * clamping it to int, so extreme positions cannot overflow.
 */
#include "services/figures.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace lumiere {
namespace {

// v + by, held within the int range (a coordinate that far is off screen anyway).
int Shifted(int v, int64_t by) {
  return static_cast<int>(std::clamp<int64_t>(int64_t{v} + by, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

}  // namespace

void DrawThickRay(Services& sv, int x1, int y1, int x2, int y2, int colour, int n) {
  // A 64-bit counter lets the loop end even when n is the largest int.
  for (int64_t k = 1; k <= n; ++k) {
    sv.DrawLine(Shifted(x1, k), Shifted(y1, k), Shifted(x2, k), Shifted(y2, k), colour);
  }
}

void DrawPanel(Services& sv, Globals& g, int left, int top, int right, int bottom,
               PanelColours colours, int shadowOffset) {
  g.objX = static_cast<int16_t>(left);
  g.objY = static_cast<int16_t>(top);
  const int64_t s = shadowOffset;
  sv.FillBox(Shifted(left, 2 * s), Shifted(top, s), Shifted(right, 2 * s), Shifted(bottom, s), colours.shadow);
  // Later boxes cover earlier ones, so the order matters. With left 100, right 200 and offset 5,
  // the shadow spans 110 to 210, the frame 96 to 204 and the fill 102 to 198.
  sv.FillBox(Shifted(left, -4), Shifted(top, -2), Shifted(right, 4), Shifted(bottom, 2), colours.frame);
  sv.DrawBox(left, top, right, bottom, colours.outline);
  sv.FillBox(Shifted(left, 2), Shifted(top, 1), Shifted(right, -2), Shifted(bottom, -1), colours.fill);
}

}  // namespace lumiere
