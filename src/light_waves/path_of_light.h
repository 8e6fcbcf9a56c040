// The drawing model of the path-of-light screens: the angle shown in the
// angle panel and the run of the refracted ray are linear in the position of
// the incident ray's upper end, with single-precision constants whose stored
// values decide the numbers shown (25 x 0.32f is just under 8).
#pragma once

#include <cstdint>

namespace lumiere {

// Angle of incidence shown for the ray's upper end at x, in the phase that
// draws it: 1 total reflection from the left (x 100..200), 2 refraction
// (x 200..500), 3 total reflection from the right (x 500..600).
int16_t IncidenceAngleShown(int phase, int16_t x);

// Horizontal run of the refracted ray over the block's 100-pixel depth for an
// incident ray whose horizontal run is `incidentRun`: 0.45f times it, rounded.
int16_t RefractedRun(int16_t incidentRun);

}  // namespace lumiere
