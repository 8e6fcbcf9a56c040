// Number helpers shared by every screen.
//
// Integers are signed 16-bit; reals are single precision and every named
// intermediate is stored in a float before it is used again, while the
// arithmetic inside one expression is done in double (as a numeric
// coprocessor did it in its wider registers). Conversions of reals to
// integers round to nearest, ties to even; Floor rounds towards minus
// infinity. Results saturate at the 16-bit range, so a far-away image point
// stays far away instead of wrapping round.
#pragma once

#include <cmath>
#include <cstdint>

namespace lumiere {

inline int16_t SaturateToInt16(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 32767.0) return 32767;
  if (v <= -32768.0) return -32768;
  return static_cast<int16_t>(v);
}

// Nearest integer, ties to even (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
inline int16_t Nearest(double v) { return SaturateToInt16(std::nearbyint(v)); }

// Largest integer not above v.
inline int16_t Floor(double v) { return SaturateToInt16(std::floor(v)); }

// A single-precision constant used inside a double expression: the float
// nearest to the decimal value, widened exactly.
inline constexpr double F(float v) { return static_cast<double>(v); }

}  // namespace lumiere
