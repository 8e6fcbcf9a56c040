// The program's variables: one plain struct, zeroed at start, handed by
// reference to every screen. Nothing is reset between screens; each screen
// sets on entry only what it owns, so values (the last key, the menus'
// remembered choices, the scene variables) carry over from screen to screen.
//
// The top level holds what more than one screen reads or writes; each
// screen's own variables sit in a struct named after that screen
// (`g.exercise.tracing`, `g.zoom.filmX`), so a reader of one screen finds its
// state in one place. Grouping is only a matter of reading: every variable
// lives for the whole run, whichever group it is in.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lumiere {

// A segment the exercise has validated, as it was drawn.
struct ValidatedSegment {
  int16_t startX = 0, startY = 0, endX = 0, endY = 0;
  int16_t colour = 0;
};

// Ray construction exercise (exercise/ray_exercise.cpp).
struct ExerciseState {
  int16_t tracing = 0;                          // 1 while a ray is being drawn
  int16_t anchorX = 0, anchorY = 0;             // where the rubber line starts
  int16_t previousPenX = 0, previousPenY = 0;   // the pen's last drawn position
  int16_t segmentStartX = 0, segmentStartY = 0, segmentStartSet = 0;
  int16_t segmentEndX = 0, segmentEndY = 0, segmentEndSet = 0;
  int16_t newRay = 0;
  int16_t rayColour = 0;                        // colour of the ray being drawn
  int16_t foundColours = 0, coloursFound = 0;   // the rays found so far
  // The segments validated during this visit, oldest first, for the
  // described screen; "-" takes the last one away as it erases it. Only the
  // last kMaxValidatedSegments are kept.
  std::vector<ValidatedSegment> validated;
  static constexpr size_t kMaxValidatedSegments = 64;
};

// Plane mirror (mirrors_lenses/plane_mirror.cpp).
struct PlaneMirrorState {
  int16_t rayY = 0;  // where the ray being drawn meets the mirror
};

// Diverging lens (mirrors_lenses/diverging_lens.cpp): the last image's figures.
struct DivergingLensState {
  float objDist = 0.0f, focalLength = 0.0f, imageDist = 0.0f;
  float objHeight = 0.0f, imageHeight = 0.0f;
};

// Converging mirror (mirrors_lenses/converging_mirror.cpp): the last image's figures.
struct ConvergingMirrorState {
  float imageNum = 0.0f, imageDen = 0.0f, imageDrop = 0.0f;
};

// Diverging mirror (mirrors_lenses/diverging_mirror.cpp): the last image's figures.
struct DivergingMirrorState {
  float imageShift = 0.0f, imageLift = 0.0f;
};

// Path of light (light_waves/path_of_light.cpp).
struct PathOfLightState {
  std::array<int16_t, 6> dispersionColours{};  // colours of the dispersed rays, 1..5
};

// Zoom (instruments/zoom.cpp).
struct ZoomState {
  int16_t filmX = 0;      // the film's left edge
  int16_t focusStep = 0;  // the film's last step: -1, 0 or 1; kept from visit to visit
};

// Right prism (instruments/right_prism.cpp).
struct RightPrismState {
  int16_t hitX = 0, returnY = 0;  // where the ray meets the prism's back, the height it returns at
};

// Eye (instruments/eye.cpp).
struct EyeState {
  int16_t eyeChoice = 0;                      // the case chosen in the sub-menu, 1..5
  int16_t focusMin = 0, focusMax = 0;         // the case's accommodation range for focus2X
  int16_t lensDrawLimit = 0;                  // from this focus2X on the lens is its centre bar only
  int16_t passCount = 0;                      // accommodation passes of the series so far
  std::array<std::string, 6> eyeLabels{};     // sub-menu labels, 1..5
};

// Microscope (instruments/microscope.cpp).
struct MicroscopeState {
  int16_t exitRayY = 0;  // where the ray leaving the eyepiece reaches the right edge
};

// Galilean telescope (instruments/galilean_telescope.cpp).
struct GalileanTelescopeState {
  float v = 0.0f;  // the image's distance from the lens; kept when d is the focal length
};

struct Globals {
  // Input, shared by every screen: the last key (code page 437 bytes, an
  // extended key as NUL and its code), its length and code, the buttons and
  // the pointer as the last read left them.
  std::string key, keyCode;
  int16_t keyLen = 0, buttons = 0;
  int16_t mouseX = 0, mouseY = 0, clickX = 0, clickY = 0;

  // Picture display (services/picture.cpp), used by every screen that shows one.
  std::string pictureFile;
  int16_t pointerTargetX = 0, pointerTargetY = 0;
  std::array<int16_t, 484> blockBuffer{};  // pixels saved under the pointer's spot

  // The menus' remembered choices: each menu starts on the entry chosen last.
  int16_t mainChoice = 0, chapter1Choice = 0, chapter2Choice = 0, chapter4Choice = 0;

  // Scene of chapters 2 and 4 and the exercise's pen: the object's tip, the
  // element, the focal points, the image's tip, the panels' widths. A screen
  // that does not set one on entry starts from what the last one left.
  int16_t objX = 0, objY = 0, elemX = 0, focus1X = 0, focus2X = 0, imageX = 0, imageY = 0;
  int16_t objBarW = 0, imageBarW = 0;
  int16_t moveDir = 0;        // the last left/right arrow on a mirror screen: -1 or 1
  int16_t lensHalfWidth = 0;  // the drawn lens of the zoom and the eye
  float d = 0.0f;             // the microscope's and the telescope's distance; each sets it before use

  ExerciseState exercise;
  PlaneMirrorState planeMirror;
  DivergingLensState divergingLens;
  ConvergingMirrorState convergingMirror;
  DivergingMirrorState divergingMirror;
  PathOfLightState pathOfLight;
  ZoomState zoom;
  RightPrismState rightPrism;
  EyeState eye;
  MicroscopeState microscope;
  GalileanTelescopeState galileanTelescope;
};

// The state dump's lists, in dump order: X(group, name) for each variable,
// where `group` is the member of Globals that holds it followed by a dot
// (empty for the top level). The dump shows each under its own flat name.
// A new variable gets its line here as well as its declaration above.

// Signed 16-bit integers.
#define LUMIERE_INT_VARIABLES(X)                                               \
  X(, keyLen) X(, buttons) X(, mouseX) X(, mouseY) X(, clickX) X(, clickY)     \
  X(, pointerTargetX) X(, pointerTargetY)                                      \
  X(, mainChoice) X(, chapter1Choice) X(, chapter2Choice) X(, chapter4Choice)  \
  X(, objX) X(, objY) X(, elemX) X(, focus1X) X(, focus2X) X(, imageX)         \
  X(, imageY) X(, objBarW) X(, imageBarW) X(, moveDir) X(planeMirror., rayY)   \
  X(exercise., tracing) X(exercise., anchorX) X(exercise., anchorY)            \
  X(exercise., previousPenX) X(exercise., previousPenY)                        \
  X(exercise., segmentStartX) X(exercise., segmentStartY)                      \
  X(exercise., segmentStartSet) X(exercise., segmentEndX)                      \
  X(exercise., segmentEndY) X(exercise., segmentEndSet) X(exercise., newRay)   \
  X(exercise., rayColour) X(exercise., foundColours) X(exercise., coloursFound)\
  X(zoom., filmX) X(zoom., focusStep) X(, lensHalfWidth)                       \
  X(rightPrism., hitX) X(rightPrism., returnY)                                 \
  X(eye., eyeChoice) X(eye., focusMin) X(eye., focusMax)                       \
  X(eye., lensDrawLimit) X(eye., passCount) X(microscope., exitRayY)

// Single-precision reals.
#define LUMIERE_REAL_VARIABLES(X)                                              \
  X(divergingLens., objDist) X(divergingLens., focalLength)                    \
  X(divergingLens., imageDist) X(divergingLens., objHeight)                    \
  X(divergingLens., imageHeight) X(convergingMirror., imageNum)                \
  X(convergingMirror., imageDen) X(convergingMirror., imageDrop)               \
  X(divergingMirror., imageShift) X(divergingMirror., imageLift)               \
  X(, d) X(galileanTelescope., v)

// Strings (code page 437 bytes).
#define LUMIERE_STRING_VARIABLES(X) X(, key) X(, keyCode) X(, pictureFile)

}  // namespace lumiere
