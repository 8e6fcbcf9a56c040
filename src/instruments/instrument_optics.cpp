/*
 * Computes where lens images form and whether they count as sharp, from the arguments alone.
 * Intermediate reals are cut to float at chosen points and coordinates are rounded to whole
 * pixels, so regrouping an expression can shift an image. Callers hand in the previous result,
 * which stands in where a division by zero would occur.
 */
#include "instruments/instrument_optics.h"

#include <algorithm>

#include "services/numbers.h"
#include "services/scene.h"

namespace lumiere {

using scene::kAxisY;
using scene::kInstrumentLensX;
using scene::kMicroscopeEyepieceX;
using scene::kTelescopeEyepieceFocalLength;

ImagePoint ObjectiveImage(int16_t objX, int16_t objY, int16_t focus2X, ImagePoint last, SlopeRatio ratio) {
  // The ray through the centre is y = a1 x + b1, the ray through F2 y = a2 x + b2.
  float a1 = 0, b1 = 0, a2 = 0, b2 = 0;
  if (objX != kInstrumentLensX) {
    a1 = static_cast<float>(static_cast<double>(objY - kAxisY) / static_cast<double>(objX - kInstrumentLensX));
    b1 = static_cast<float>(double{kAxisY} - double{kInstrumentLensX} * a1);
  }
  if (focus2X != kInstrumentLensX) {
    a2 = static_cast<float>(static_cast<double>(objY - kAxisY) / static_cast<double>(kInstrumentLensX - focus2X));
    b2 = static_cast<float>(double{kAxisY} - static_cast<double>(focus2X) * a2);
  }
  // Zero for a tip on the axis or F2 on the lens; the divisions below need it nonzero.
  if (a2 == 0) return last;
  ImagePoint image = last;
  if (ratio == SlopeRatio::Single) {
    const float r = static_cast<float>(static_cast<double>(a1) / a2);
    // Eliminates x from the two lines: tip (50, 50) with F2 at 500 gives b1 = 28.57, b2 = -550, r
    // = 0.2857, so y = 260.
    if (r != 1) image.y = Nearest((b1 - static_cast<double>(b2) * r) / (1.0 - r));
  } else if (static_cast<double>(a1) / a2 != 1.0) {
    image.y = Nearest((b1 - static_cast<double>(a1) * b2 / a2) / (1.0 - static_cast<double>(a1) / a2));
  }
  // Solved from the rounded y: (260 + 550) / 1.5 = 540. For parallel rays that y is still last.y.
  image.x = Nearest((image.y - static_cast<double>(b2)) / a2);
  return image;
}

int16_t LensHalfWidth(int16_t focus2X) { return std::min<int16_t>(Nearest((520.0 - focus2X) / 3.0), 15); }

int16_t FilmStep(int16_t filmX, int16_t imageX) {
  if (imageX == filmX) return 0;
  return filmX > imageX ? -1 : 1;
}

int16_t AccommodationStep(int16_t imageX) {
  if (imageX < 531) return 1;
  if (imageX > 534) return -1;
  return 0;
}

// Must match the band where AccommodationStep returns 0.
bool OnRetina(int16_t imageX) { return imageX > 530 && imageX < 535; }

MicroscopeImage MicroscopeFinalImage(int16_t objX, int16_t objY) {
  // imageX = round(640 (objX - 490) / (objX + 80)); the tip lies on the line
  // from the eyepiece centre (560, 200) through the intermediate tip.
  MicroscopeImage m;
  const float s = static_cast<float>((objX + 80) / 100.0);
  const float t = static_cast<float>(objX * F(6.4f) - 3136);
  m.imageX = Nearest(static_cast<double>(t) / s);
  m.d = static_cast<float>(kMicroscopeEyepieceX - m.imageX);
  m.imageY = Nearest(static_cast<double>(objY - kAxisY) / (kMicroscopeEyepieceX - objX) * m.d + kAxisY);
  // Extends the ray through the eyepiece centre 80 columns, to x = 640; fits int16_t up to imageY
  // = 609. Tip (493, 220) gives image (3, 366) and exitRayY 176.
  const int16_t lift = static_cast<int16_t>(80 * m.imageY - 16000);
  m.exitRayY = Nearest(kAxisY - lift / static_cast<double>(m.d));
  return m;
}

bool MicroscopeSharp(int16_t objX) { return objX >= 491 && objX <= 495; }

TelescopeImage GalileanTelescopeImage(int16_t objX, int16_t objY, int16_t elemX, float lastV) {
  TelescopeImage t;
  t.d = static_cast<float>(objX - elemX);
  constexpr double f = kTelescopeEyepieceFocalLength;
  // Tip (535, 230) with the eyepiece at 505: d = 30, v = 150, image tip (355, 50).
  t.v = t.d != f ? static_cast<float>(static_cast<double>(t.d) / (t.d - f) * f) : lastV;
  const float hi = static_cast<float>((objY - kAxisY) * static_cast<double>(t.v) / t.d);
  t.imageX = Nearest(elemX - static_cast<double>(t.v));
  t.imageY = Nearest(kAxisY - static_cast<double>(hi));
  return t;
}

bool TelescopeSharp(int16_t imageY) { return imageY > -100; }

}  // namespace lumiere
