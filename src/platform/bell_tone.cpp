/*
 * Builds one beep as a sine under a linear fade envelope, with a silent tail.
 */
#include "platform/bell_tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumiere {

std::vector<int16_t> BellSamples(int rate) {
  const int tone = static_cast<int>(std::lround(kBellToneSeconds * rate));
  // At least 1 because the envelope divides by it; 44100 Hz gives 353 samples.
  const int fade = std::max(1, static_cast<int>(std::lround(kBellFadeSeconds * rate)));
  const int gap = static_cast<int>(std::lround(kBellGapSeconds * rate));
  std::vector<int16_t> samples(static_cast<size_t>(tone + gap), 0);
  for (int i = 0; i < tone; ++i) {
    double envelope = 1.0;
    if (i < fade) envelope = static_cast<double>(i) / fade;
    // The smaller ramp wins where the fades overlap, and the last tone sample is 0.
    if (tone - 1 - i < fade) envelope = std::min(envelope, static_cast<double>(tone - 1 - i) / fade);
    const double value = kBellAmplitude * envelope * std::sin(2.0 * std::numbers::pi * kBellToneHz * i / rate);
    samples[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(value * 32767.0));
  }
  return samples;
}

}  // namespace lumiere
