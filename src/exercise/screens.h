// Chapter 3: the ray construction exercise.
#pragma once

#include "services/globals.h"
#include "services/screen_id.h"
#include "services/services.h"

namespace lumiere {

ScreenId RayExercise(Services& sv, Globals& g);

}  // namespace lumiere
