// Image points of the chapter-2 plane mirror and lenses. Named reals are
// stored as float; the arithmetic inside each expression is done in double.
#include "mirrors_lenses/lens_optics.h"

#include "services/numbers.h"
#include "services/scene.h"

namespace lumiere {

using scene::kAxisY;
using scene::kLensFocalLength;
using scene::kLensFocus1X;
using scene::kLensFocus2X;
using scene::kLensX;

ImagePoint PlaneMirrorImage(int16_t objX, int16_t objY) {
  return {static_cast<int16_t>(2 * kLensX - objX), objY};
}

std::optional<ImagePoint> ConvergingLensRayIntersection(int16_t objX, int16_t objY) {
  // y = slope1 x + offset1 through the tip and the lens centre (400, 200);
  // y = slope2 x + offset2 through (400, objY) and F2 (450, 200).
  const double rise = static_cast<double>(objY - kAxisY);
  const float slope1 = static_cast<float>(rise / (static_cast<double>(objX - kLensX) + F(0.0001f)));
  const float offset1 = static_cast<float>(double{kAxisY} - double{kLensX} * slope1);
  const float slope2 = static_cast<float>(rise / (static_cast<double>(kLensX - kLensFocus2X) + F(0.0001f)));
  const float offset2 = static_cast<float>(double{kAxisY} - double{kLensFocus2X} * slope2);
  if (slope2 == 0.0f || static_cast<double>(slope1) / slope2 == 1.0) return std::nullopt;
  ImagePoint image;
  image.y = Nearest((static_cast<double>(offset1) - static_cast<double>(slope1) * offset2 / slope2) /
                    (1.0 - static_cast<double>(slope1) / slope2));
  image.x = Nearest((static_cast<double>(image.y) - offset2) / slope2);
  return image;
}

ImagePoint ConvergingLensImage(int16_t objX, int16_t objY) {
  if (const auto image = ConvergingLensRayIntersection(objX, objY)) return *image;
  if (objX != kLensFocus1X) return {objX, objY};  // object on the axis: not a limited position
  return {static_cast<int16_t>(kLensX - 49 * kLensFocalLength), static_cast<int16_t>(kAxisY + 49 * (objY - kAxisY))};
}

DivergingLensOptics DivergingLensImage(int16_t objX, int16_t objY) {
  DivergingLensOptics o;
  o.objDist = static_cast<float>(objX - kLensX);
  o.focalLength = 50.0f;
  if (o.focalLength != o.objDist) {
    o.imageDist = static_cast<float>(static_cast<double>(o.objDist) / (static_cast<double>(o.objDist) - o.focalLength) *
                                     o.focalLength);
  } else {
    o.imageDist = -2450.0f;  // 49 / (49 - 50) * 50: one pixel short of F2
  }
  o.objHeight = static_cast<float>(objY - kAxisY);
  if (o.objDist != 0.0f) {
    o.imageHeight = static_cast<float>(static_cast<double>(o.objHeight) * o.imageDist / o.objDist);
  } else {
    // On the lens 0 / 0: imageDist / objDist tends to -1 there, so the image
    // is the object itself.
    o.imageHeight = -o.objHeight;
  }
  o.image.x = Nearest(double{kLensX} - o.imageDist);
  o.image.y = Nearest(double{kAxisY} - o.imageHeight);
  return o;
}

}  // namespace lumiere
