// The program-wide variables: one plain struct, zeroed at start, handed by
// reference to every screen. Nothing is reset between screens; each screen
// sets on entry only what it owns, so values (the last key, the menus'
// remembered choices, the scene variables) carry over from screen to screen.
//
// The lists below are X-macros so that the state dump names every variable
// exactly as the code does. Add a variable by adding one line to a list.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lumiere {

// Signed 16-bit integers.
#define LUMIERE_INT_VARIABLES(X)                                              \
  /* input (every screen) */                                                  \
  X(keyLen) X(buttons) X(mouseX) X(mouseY) X(clickX) X(clickY)                \
  /* pointer target of the picture display */                                 \
  X(pointerTargetX) X(pointerTargetY)                                         \
  /* menus' remembered choices */                                             \
  X(mainChoice) X(chapter1Choice) X(chapter2Choice) X(chapter4Choice)         \
  /* scene (chapters 2 and 4, the exercise's pen, panels' left and top) */    \
  X(objX) X(objY) X(elemX) X(focus1X) X(focus2X) X(imageX) X(imageY)          \
  X(objBarW) X(imageBarW) X(moveDir) X(rayY)                                  \
  /* ray construction exercise */                                             \
  X(tracing) X(anchorX) X(anchorY) X(previousPenX) X(previousPenY)            \
  X(segmentStartX) X(segmentStartY) X(segmentStartSet)                        \
  X(segmentEndX) X(segmentEndY) X(segmentEndSet)                              \
  X(newRay) X(rayColour) X(foundColours) X(coloursFound)                      \
  /* instruments */                                                           \
  X(filmX) X(focusStep) X(lensHalfWidth) X(hitX) X(returnY)                   \
  X(eyeChoice) X(focusMin) X(focusMax) X(lensDrawLimit) X(passCount)          \
  X(exitRayY)

// Single-precision reals that keep their value from one drawing to the next.
#define LUMIERE_REAL_VARIABLES(X)                                             \
  X(objDist) X(focalLength) X(imageDist) X(objHeight) X(imageHeight)          \
  X(imageNum) X(imageDen) X(imageDrop) X(imageShift) X(imageLift)             \
  X(d) X(v)

// Strings (code page 437 bytes).
#define LUMIERE_STRING_VARIABLES(X) X(key) X(keyCode) X(pictureFile)

struct Globals {
#define LUMIERE_DECLARE_INT(name) int16_t name = 0;
#define LUMIERE_DECLARE_REAL(name) float name = 0.0f;
#define LUMIERE_DECLARE_STRING(name) std::string name;
  LUMIERE_INT_VARIABLES(LUMIERE_DECLARE_INT)
  LUMIERE_REAL_VARIABLES(LUMIERE_DECLARE_REAL)
  LUMIERE_STRING_VARIABLES(LUMIERE_DECLARE_STRING)
#undef LUMIERE_DECLARE_INT
#undef LUMIERE_DECLARE_REAL
#undef LUMIERE_DECLARE_STRING

  // Tables created at start and kept for the whole run.
  std::array<int16_t, 484> blockBuffer{};       // pixels saved under the pointer's spot
  std::array<std::string, 6> eyeLabels{};       // eye sub-menu labels, 1..5
  std::array<int16_t, 6> dispersionColours{};   // path-of-light colours, 1..5
};

}  // namespace lumiere
