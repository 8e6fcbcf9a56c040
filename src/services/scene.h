// The figures of the diagrams the program draws, named once. Every diagram
// of chapters 2 and 4 and the exercise stands on one optical axis across the
// 640 x 480 screen; the element on it and its focal points are those of the
// drawing named beside them. Screen pixels throughout.
#pragma once

#include <cstdint>

namespace lumiere::scene {

// The optical axis, y = 200, in every diagram (mirrors, lenses, the exercise,
// the prism's symmetry line, the eye, the microscope, the zoom, the telescope).
inline constexpr int16_t kAxisY = 200;

// The plane mirror's and the two lenses' drawings (plane_mirror.cpp,
// converging_lens.cpp, diverging_lens.cpp, lens_diagram.cpp): the element at
// x = 400, the lenses' focal points 50 pixels either side, F1 at 350 and F2 at 450.
inline constexpr int16_t kLensX = 400;
inline constexpr int16_t kLensFocalLength = 50;
inline constexpr int16_t kLensFocus1X = kLensX - kLensFocalLength;
inline constexpr int16_t kLensFocus2X = kLensX + kLensFocalLength;

// The converging mirror's drawing (converging_mirror.cpp): the rays meet the
// mirror at x = 495; the image formula takes the vertex at 510, the focal
// point at 350 and the focal length as 160 (Newton's relation about 350); F
// is marked at 340, and the rays through the focal point meet the axis at
// 338, beside the mark. A point's reflection across the mirror's line is
// 2 * kConvergingMirrorX - x (990 - x), across the axis 2 * kAxisY - y.
inline constexpr int16_t kConvergingMirrorX = 495;
inline constexpr int16_t kConvergingMirrorVertexX = 510;
inline constexpr int16_t kConvergingMirrorFocusX = 350;
inline constexpr int16_t kConvergingMirrorFocalLength = 160;
inline constexpr int16_t kConvergingMirrorFocusMarkX = 340;
inline constexpr int16_t kConvergingMirrorFocalRayX = 338;

// The diverging mirror's drawing (diverging_mirror.cpp): the rays meet the
// mirror at x = 295, the mirror formula takes its vertex at 290 and its focal
// point F at 410 (focal length 120), and the rays aimed at F end on the axis
// at 415, beside the mark.
inline constexpr int16_t kDivergingMirrorX = 295;
inline constexpr int16_t kDivergingMirrorVertexX = 290;
inline constexpr int16_t kDivergingMirrorFocusX = 410;
inline constexpr int16_t kDivergingMirrorFocalLength = 120;
inline constexpr int16_t kDivergingMirrorFocalRayX = 415;

// The exercise's drawing (ray_exercise.cpp): the lens at x = 400, its focal
// points 100 pixels either side, F1 at 300 and F2 at 500.
inline constexpr int16_t kExerciseLensX = 400;
inline constexpr int16_t kExerciseFocalLength = 100;
inline constexpr int16_t kExerciseFocus1X = kExerciseLensX - kExerciseFocalLength;
inline constexpr int16_t kExerciseFocus2X = kExerciseLensX + kExerciseFocalLength;

// The eye's and the zoom's drawings (eye.cpp, zoom.cpp): the lens at x = 400,
// its focal points where the learner's choice puts them (focus1X, focus2X).
inline constexpr int16_t kInstrumentLensX = 400;

// The microscope's drawing (microscope.cpp): the eyepiece centred at x = 560,
// its focal point at 480.
inline constexpr int16_t kMicroscopeEyepieceX = 560;
inline constexpr int16_t kMicroscopeEyepieceFocusX = 480;

// The Galilean telescope's drawing (galilean_telescope.cpp): the diverging
// eyepiece's focal length, its focal points marked that far either side of
// it, which the image formula (instrument_optics.cpp) and the description take too.
inline constexpr int16_t kTelescopeEyepieceFocalLength = 25;

// The right prism's drawing (right_prism.cpp): each arrow press moves the
// incident ray this many pixels, the unit the description counts heights in.
inline constexpr int16_t kPrismArrowStep = 4;

}  // namespace lumiere::scene
