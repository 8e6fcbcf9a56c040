// The eye screen's pace and its sub-menu decision, shared with its tests.
#pragma once

#include <cstdint>
#include <string_view>

namespace lumiere {

// Fixed time between two passes of the crystalline lens: long enough to follow
// each one-pixel change of its focal length, short enough that the longest
// series (32 passes) lasts about two and a half seconds.
inline constexpr int64_t kEyePassDelayUs = 80'000;

// The sub-menu entry one poll chooses (0: none yet): a digit key gives its
// value and overrides a button press on a panel of the same poll; any button
// chooses the panel whose band holds pointerY strictly. A key of value 0 (a
// letter, "0", an arrow) names no entry and is passed over.
int16_t EyeMenuChoice(std::string_view key, int16_t buttons, int16_t pointerY);

}  // namespace lumiere
