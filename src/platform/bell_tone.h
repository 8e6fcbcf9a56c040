// The bell's tone, as samples: shared by every backend that plays it, so the
// window and the web page sound the same.
#pragma once

#include <cstdint>
#include <vector>

namespace lumiere {

inline constexpr double kBellToneHz = 800.0;
inline constexpr double kBellToneSeconds = 0.2;
inline constexpr double kBellFadeSeconds = 0.008;
inline constexpr double kBellGapSeconds = 0.07;
inline constexpr double kBellAmplitude = 0.25;  // of full scale: a soft tone

// One beep and the gap after it, as mono 16-bit samples at `rate` Hz: an
// 800 Hz sine of 0.2 s, faded in and out over 8 ms so it starts and ends
// without a click, then 70 ms of silence.
std::vector<int16_t> BellSamples(int rate);

}  // namespace lumiere
