// Pace of the eye screen's accommodation passes, shared with its tests.
#pragma once

#include <cstdint>

namespace lumiere {

// Fixed time between two passes of the crystalline lens: long enough to follow
// each one-pixel change of its focal length, short enough that the longest
// series (32 passes) lasts about two and a half seconds.
inline constexpr int64_t kEyePassDelayUs = 80'000;

}  // namespace lumiere
