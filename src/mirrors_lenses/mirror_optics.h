// The optics of the two curved-mirror screens, apart from any drawing: the
// limits on the object and the image point, in screen pixels. Every named
// real is stored in single precision; the arithmetic inside one expression
// is done in double and rounded where stored.
#pragma once

#include <cstdint>

namespace lumiere {

// Concave mirror, vertex near x = 495: Newton's relation about the focal
// point x = 350 with a focal length of 160 pixels.
struct ConvergingMirrorImage {
  float imageNum = 0, imageDen = 0;  // imageNum / imageDen is the image's x
  float imageDrop = 0;               // how far the tip lies below the axis
  int16_t imageX = 0, imageY = 0;
};

// x within 1..639, stepped over the mirror's band in the direction of the
// last arrow (moveDir); y within 120..280 and never on the axis.
void LimitConvergingMirrorObject(int16_t& objX, int16_t& objY, int16_t moveDir);

// The image of the tip (objX, objY), both already limited. The image's x is
// never less than -500. At the focal point (objX = 350, imageDen = 0) the
// image is at infinity: it is placed where the position one pixel to the
// right puts it, far behind the mirror, so the nearly parallel rays and the
// labels of that position ("Image virtuelle", out of the field) are shown and
// nothing of an earlier drawing is reused.
ConvergingMirrorImage ConvergingMirrorImageOf(int16_t objX, int16_t objY);

// Convex mirror: vertex x = 290, focal point F behind it at x = 410.
struct DivergingMirrorImage {
  float imageShift = 0;  // how far the image lies right of x = 290
  float imageLift = 0;   // how far the tip lies above the axis
  int16_t imageX = 0, imageY = 0;
};

// x: below 4 becomes 3, at most 639, 410 becomes 411; y within 120..280 and
// never on the axis.
void LimitDivergingMirrorObject(int16_t& objX, int16_t& objY);

// The image of the tip (objX, objY), both already limited (objX != 410).
DivergingMirrorImage DivergingMirrorImageOf(int16_t objX, int16_t objY);

}  // namespace lumiere
