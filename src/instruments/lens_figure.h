// The thick converging lens that the zoom and the eye draw.
#pragma once

#include "services/services.h"

namespace lumiere {

// Centred on x = 400: the column pairs 400 + k and 400 - k for k = 0 to
// halfWidth, the centre one from `top` to `bottom`, each next pair 2 pixels
// shorter at both ends.
void DrawThickLens(Services& sv, int halfWidth, int top, int bottom, int colour);

}  // namespace lumiere
