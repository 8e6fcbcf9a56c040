// Screens are states: each screen is a function that runs until it leaves and
// returns the identifier of the next screen; the main loop calls that one. No
// screen calls another, so the stack never grows.
#pragma once

#include <cstdint>
#include <string_view>

namespace lumiere {

class Services;
struct Globals;

enum class ScreenId : uint8_t {
  Start,
  MainMenu,
  Chapter1Menu,
  Chapter2Menu,
  Chapter4Menu,
  PathOfLightScreen,
  RainbowScreen,
  YoungSlitsScreen,
  SpectrumScreen,
  PlaneMirrorScreen,
  ConvergingLensScreen,
  DivergingLensScreen,
  ConvergingMirrorScreen,
  DivergingMirrorScreen,
  RayExercise,
  ZoomScreen,
  RightPrismScreen,
  EyeScreen,
  MicroscopeScreen,
  GalileanTelescopeScreen,
};

inline constexpr int kScreenCount = 20;

using ScreenFunction = ScreenId (*)(Services&, Globals&);

// The entry name of a screen, as the state dump shows it.
std::string_view ScreenName(ScreenId id);

}  // namespace lumiere
