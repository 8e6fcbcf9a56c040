// The optics of the chapter-4 instruments, as pure functions of the scene:
// the screens draw what these return and the tests pin the figures without
// pixels. Screen pixels throughout; the optical axis is y = 200. Every named
// real is stored in single precision; the arithmetic inside one expression
// is done in double and rounded where stored.
#pragma once

#include <cstdint>

#include "services/image_point.h"

namespace lumiere {

// The zoom's objective and the eye's crystalline lens: a converging lens at
// x = 400 with F2 at focus2X (F1 symmetric at 800 - focus2X).
//
// How the ratio of the two rays' slopes is kept: the zoom stores it in a
// single-precision variable, the eye uses it within the expression. The two
// give images a pixel apart for some positions, so each keeps its own.
enum class SlopeRatio : uint8_t { Single, Double };

// The image of the tip (objX, objY): where the ray through the lens centre
// meets the ray that leaves the lens at the tip's height and passes through
// F2. Where a divisor would be zero (a tip on the axis, at F1, a focal point
// on the lens) the coordinates it cannot give stay those of `last`.
ImagePoint ObjectiveImage(int16_t objX, int16_t objY, int16_t focus2X, ImagePoint last, SlopeRatio ratio);

// How many columns the drawn lens spreads each side of its centre: a shorter
// focal length gives a thicker lens, at most 15.
int16_t LensHalfWidth(int16_t focus2X);

// The zoom's film, one pixel towards the image: -1, +1, or 0 when on it.
int16_t FilmStep(int16_t filmX, int16_t imageX);

// The eye's accommodation, one pass: +1 (the image forms in front of the
// retina: the lens relaxes), -1 (behind it: the lens tenses), 0 (on it).
int16_t AccommodationStep(int16_t imageX);
// The image is sharp on the retina, 531..534.
bool OnRetina(int16_t imageX);

// The microscope's eyepiece (centre 560, focus 480) and the intermediate
// image at (objX, objY), objX within 485..500.
struct MicroscopeImage {
  float d = 0;           // the final image's distance left of the eyepiece
  int16_t imageX = 0, imageY = 0;
  int16_t exitRayY = 0;  // where the ray leaving the eyepiece reaches the right edge
};
MicroscopeImage MicroscopeFinalImage(int16_t objX, int16_t objY);
// The final image is sharp for the intermediate image at 491..495.
bool MicroscopeSharp(int16_t objX);

// The Galilean telescope's diverging eyepiece at elemX (focal length 25) and
// the virtual object at (objX, objY) behind it. At d = 25 the relation
// divides by zero: v keeps `lastV`, the value found before.
struct TelescopeImage {
  float d = 0;  // the object's distance behind the eyepiece
  float v = 0;  // the final image's distance in front of it
  int16_t imageX = 0, imageY = 0;
};
TelescopeImage GalileanTelescopeImage(int16_t objX, int16_t objY, int16_t elemX, float lastV);
// The final image is sharp (upright, near enough to see) while its tip lies above y = -100.
bool TelescopeSharp(int16_t imageY);

}  // namespace lumiere
