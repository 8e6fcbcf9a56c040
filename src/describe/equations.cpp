/*
 * Solves the thin-lens and mirror equations for the image's position and signed magnification,
 * answering the object at the focal point first because the division would then be by zero.
 */
#include "describe/equations.h"

namespace lumiere {

ImageFigures ThinLensImage(double lensX, double focal, double objX) {
  const double p = objX - lensX;
  if (focal + p == 0) return {.atInfinity = true};
  const double image = p * focal / (focal + p);
  // On the lens the image is the object itself.
  const double magnification = p == 0 ? 1 : image / p;
  return {.position = lensX + image, .magnification = magnification, .real = image > 0};
}

ImageFigures MirrorImage(double vertexX, double focal, double objX) {
  const double u = vertexX - objX;
  if (u == focal) return {.atInfinity = true};
  // With u = 30 and focal = 10, v is 15 and the magnification -0.5: real, inverted, half size.
  const double v = u * focal / (u - focal);
  const double magnification = u == 0 ? 1 : -v / u;
  return {.position = vertexX - v, .magnification = magnification, .real = v > 0};
}

}  // namespace lumiere
