// Small pictures at the end of the menu rows, about 60 × 40 pixels around
// their centre, so that they stay inside the row's click band.
#pragma once

#include "canvas.h"

namespace picture_maker {

enum class Icon {
    kNone,
    // main menu
    kWave, kLens, kConstruction, kMagnifier,
    // chapter 1
    kRefraction, kRainbow, kSlits, kSpectrum,
    // chapter 2
    kPlaneMirror, kConcaveMirror, kConvexMirror, kDivergingLens,
    // chapter 4
    kPrism, kEye, kMicroscope, kCamera, kTelescope,
};

void DrawIcon(Canvas& c, Icon icon, int cx, int cy);

}  // namespace picture_maker
