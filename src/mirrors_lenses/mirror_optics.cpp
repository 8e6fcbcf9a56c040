/*
 * Keeps the object of a curved-mirror screen in its permitted area and turns its position into an
 * image point. The limits must be applied first, because they remove positions the image formulas
 * or the diagram cannot handle. Results depend on the arguments alone, and the intermediate reals
 * are returned along with the rounded point.
 */
#include "mirrors_lenses/mirror_optics.h"

#include "services/numbers.h"
#include "services/scene.h"

namespace lumiere {

using scene::kAxisY;
using scene::kConvergingMirrorFocalLength;
using scene::kConvergingMirrorFocusX;
using scene::kConvergingMirrorVertexX;
using scene::kDivergingMirrorFocusX;
using scene::kDivergingMirrorVertexX;

void LimitConvergingMirrorObject(int16_t& objX, int16_t& objY, int16_t moveDir) {
  if (objX < 1) objX = 1;
  if (objX > 639) objX = 639;
  // Moving right, 482 becomes 532; moving left, 520 becomes 470. The left test includes 520, and
  // neither jump can leave 1..639.
  if (objX > 480 && objX < 520 && moveDir == 1) objX = static_cast<int16_t>(objX + 50);
  if (objX > 480 && objX <= 520 && moveDir == -1) objX = static_cast<int16_t>(objX - 50);
  if (objY < 120) objY = 120;
  if (objY > 280) objY = 280;
  if (objY == kAxisY) objY = kAxisY + 1;
}

namespace {

// Subtracting 350 from ImageNum / ImageDen cancels objX in the numerator, leaving a constant over
// 350 - objX, which is Newton's relation.
float ImageNum(int16_t objX) {
  return static_cast<float>((double{kConvergingMirrorVertexX} - objX) * F(3.5f) - 816.0);
}
float ImageDen(int16_t objX) { return static_cast<float>(F(3.5f) - objX / 100.0); }

}  // namespace

ConvergingMirrorImage ConvergingMirrorImageOf(int16_t objX, int16_t objY) {
  ConvergingMirrorImage m;
  m.imageNum = ImageNum(objX);
  m.imageDen = ImageDen(objX);
  float num = m.imageNum, den = m.imageDen;
  // Only the local copies change; m keeps the values for x = 350, including the zero denominator.
  if (den == 0.0f) {  // object at the focal point: the image at infinity
    const int16_t beside = static_cast<int16_t>(objX + 1);
    num = ImageNum(beside);
    den = ImageDen(beside);
  }
  m.imageX = Nearest(static_cast<double>(num) / den);
  // Must precede imageDrop, which uses the limited x and so keeps the tip on the line through the
  // focal point. At x = -500 with objY = 120 the drop is 80 * 850 / 160 = 425.
  if (m.imageX < -500) m.imageX = -500;
  m.imageDrop = static_cast<float>((double{kAxisY} - objY) * (double{kConvergingMirrorFocusX} - m.imageX) /
                                  double{kConvergingMirrorFocalLength});
  m.imageY = Nearest(double{kAxisY} + m.imageDrop);
  return m;
}

void LimitDivergingMirrorObject(int16_t& objX, int16_t& objY) {
  if (objX < 4) objX = 3;
  if (objX > 639) objX = 639;
  if (objY < 120) objY = 120;
  if (objY > 280) objY = 280;
  if (objY == kAxisY) objY = kAxisY + 1;
  // Avoids a zero divisor in both divisions of DivergingMirrorImageOf.
  if (objX == kDivergingMirrorFocusX) objX = kDivergingMirrorFocusX + 1;
}

DivergingMirrorImage DivergingMirrorImageOf(int16_t objX, int16_t objY) {
  DivergingMirrorImage m;
  // For an object at (200, 140) the shift is 90 / 210 * 120 = 51.4 and the lift 60 / 210 * 120 =
  // 34.3, giving (341, 166). Past F the divisor turns negative and the image is inverted. Even at
  // 411 the x, 14810, fits int16_t.
  m.imageShift = static_cast<float>((double{kDivergingMirrorVertexX} - objX) / (double{kDivergingMirrorFocusX} - objX) *
                                    F(120.00001f));
  m.imageX = Nearest(double{kDivergingMirrorVertexX} + m.imageShift);
  m.imageLift = static_cast<float>((double{kAxisY} - objY) / (double{kDivergingMirrorFocusX} - objX) * F(120.00001f));
  m.imageY = Nearest(double{kAxisY} - m.imageLift);
  return m;
}

}  // namespace lumiere
