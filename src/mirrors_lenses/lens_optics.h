// The optics of the plane mirror and the two lenses of chapter 2, as pure
// functions of the object's tip: the drawing steps draw what these return and
// the tests pin the images without pixels. All positions are screen pixels;
// the optical axis is y = 200, the element stands at x = 400, the lenses'
// focal points at x = 350 (F1) and x = 450 (F2).
#pragma once

#include <cstdint>
#include <optional>

#include "services/image_point.h"

namespace lumiere {

// Plane mirror at x = 400: the mirror image, same height, other side.
ImagePoint PlaneMirrorImage(int16_t objX, int16_t objY);

// Converging lens: the intersection of the ray through the lens centre with
// the ray that meets the lens at the object's height and goes through F2.
// Nothing when the two rays are parallel (object at F1, or on the axis).
std::optional<ImagePoint> ConvergingLensRayIntersection(int16_t objX, int16_t objY);

// What the converging-lens screen takes as the image of an object whose
// position has been limited (objY != 200). At F1 the image is at infinity:
// it is stood in for by the point 49 focal lengths (2450 pixels) left of the
// lens on the line from the object through the lens centre, the virtual side,
// out of the field and in the direction of the emerging rays.
ImagePoint ConvergingLensImage(int16_t objX, int16_t objY);

// Diverging lens of focal length -50, by the thin-lens relation. The reals
// are those the screen keeps in its program-wide variables.
struct DivergingLensOptics {
  float objDist = 0;      // objX - 400
  float focalLength = 0;  // 50
  float imageDist = 0;    // the image's distance left of the lens
  float objHeight = 0;    // objY - 200
  float imageHeight = 0;  // the image's height above the axis
  ImagePoint image;
};

// For 1 <= objX <= 450. On the lens (objX = 400) the image is the object
// itself, the limit of the relation there. At F2 (objX = 450) the image is at
// infinity: imageDist is taken as -2450, its value one pixel short of F2, so
// the image lies far right, out of the field, on the line from the lens
// centre through the object.
DivergingLensOptics DivergingLensImage(int16_t objX, int16_t objY);

}  // namespace lumiere
