/*
 * Fills the lens with mirrored vertical lines; a halfWidth beyond a quarter of the height crosses
 * their ends.
 */
#include "instruments/lens_figure.h"

namespace lumiere {

void DrawThickLens(Services& sv, int halfWidth, int top, int bottom, int colour) {
  for (int k = 0; k <= halfWidth; ++k) {
    sv.DrawLine(400 + k, bottom - 2 * k, 400 + k, top + 2 * k, colour);
    sv.DrawLine(400 - k, bottom - 2 * k, 400 - k, top + 2 * k, colour);
  }
}

}  // namespace lumiere
