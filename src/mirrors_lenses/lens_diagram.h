// The parts of the diagram that the converging and the diverging lens share:
// the object's limits, the frame (title box, axis, focal points, lens, fixed
// texts) and the labels and bars of object and image. The rays differ and stay in each screen.
#pragma once

#include <string_view>

#include "services/globals.h"
#include "services/services.h"

namespace lumiere {

struct LensFrameTexts {
  std::string_view title;        // row 1, column 26
  std::string_view bottomArrow;  // row 24, column 50
  std::string_view topArrow;     // row 2, column 50
  int menuColumn = 0;            // row 28
  std::string_view menuText;
};

// Keeps the object where both lenses let it go: x from 1 to `rightmost`,
// y from 20 to 380, and off the axis (one pixel below it).
void LimitLensObject(Globals& g, int rightmost);

// Title box, element and focal points (sets elemX, focus1X, focus2X), axis,
// focal circles, texts and the lens drawn over the arrowheads.
void DrawLensFrame(Services& sv, Globals& g, const LensFrameTexts& texts);

// The rays both lenses draw first, in cyan: from the object parallel to the
// axis (from the left edge for a virtual object) and through the centre, then,
// with the image in the field, from the image to the lens at the object's
// height, to the object, and (object left of F1) the ray through F1.
void DrawLensCommonRays(Services& sv, const Globals& g);

// Labels of object and image, their bars and legend samples, the special
// cases at infinity (objX < 4) and at the focal point `focusX` (objX within
// one pixel of it), and "Image hors du champ" when the image (imageX, imageY)
// is out of the field. Sets objBarW and imageBarW.
void DrawLensLabelsAndBars(Services& sv, Globals& g, bool imageIsReal, int focusX);

}  // namespace lumiere
