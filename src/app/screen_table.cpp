// The one table that maps each screen identifier to its function and name.
#include <array>

#include "exercise/screens.h"
#include "instruments/screens.h"
#include "light_waves/screens.h"
#include "mirrors_lenses/screens.h"
#include "navigation/screens.h"
#include "app/screen_table.h"

namespace lumiere {
namespace {

struct ScreenEntry {
  ScreenId id;
  std::string_view name;
  // Runs the screen and returns the identifier of the next one, which RunScreens stores in
  // `current`.
  ScreenFunction function;
};

// The lookups below index by identifier, so a row's position must equal its ScreenId value. Too
// many rows do not compile; a row left out at the end is filled with zeros, and its id 0 then
// fails the order check.
constexpr std::array<ScreenEntry, kScreenCount> kScreens{{
    {ScreenId::Start, "Start", Start},
    {ScreenId::MainMenu, "MainMenu", MainMenu},
    {ScreenId::Chapter1Menu, "Chapter1Menu", Chapter1Menu},
    {ScreenId::Chapter2Menu, "Chapter2Menu", Chapter2Menu},
    {ScreenId::Chapter4Menu, "Chapter4Menu", Chapter4Menu},
    {ScreenId::PathOfLightScreen, "PathOfLightScreen", PathOfLightScreen},
    {ScreenId::RainbowScreen, "RainbowScreen", RainbowScreen},
    {ScreenId::YoungSlitsScreen, "YoungSlitsScreen", YoungSlitsScreen},
    {ScreenId::SpectrumScreen, "SpectrumScreen", SpectrumScreen},
    {ScreenId::PlaneMirrorScreen, "PlaneMirrorScreen", PlaneMirrorScreen},
    {ScreenId::ConvergingLensScreen, "ConvergingLensScreen", ConvergingLensScreen},
    {ScreenId::DivergingLensScreen, "DivergingLensScreen", DivergingLensScreen},
    {ScreenId::ConvergingMirrorScreen, "ConvergingMirrorScreen", ConvergingMirrorScreen},
    {ScreenId::DivergingMirrorScreen, "DivergingMirrorScreen", DivergingMirrorScreen},
    {ScreenId::RayExercise, "RayExercise", RayExercise},
    {ScreenId::ZoomScreen, "ZoomScreen", ZoomScreen},
    {ScreenId::RightPrismScreen, "RightPrismScreen", RightPrismScreen},
    {ScreenId::EyeScreen, "EyeScreen", EyeScreen},
    {ScreenId::MicroscopeScreen, "MicroscopeScreen", MicroscopeScreen},
    {ScreenId::GalileanTelescopeScreen, "GalileanTelescopeScreen", GalileanTelescopeScreen},
}};

// Evaluated at compile time. If the first two rows were swapped, kScreens[0].id would be 1, not 0,
// and the build would stop.
constexpr bool TableInOrder() {
  for (size_t i = 0; i < kScreens.size(); ++i)
    if (static_cast<size_t>(kScreens[i].id) != i) return false;
  return true;
}
static_assert(TableInOrder(), "the screen table must list the screens in identifier order");

}  // namespace

// The index is not range-checked: `id` must be a real screen.
std::string_view ScreenName(ScreenId id) { return kScreens[static_cast<size_t>(id)].name; }

ScreenFunction FunctionOf(ScreenId id) { return kScreens[static_cast<size_t>(id)].function; }

// The loop has no exit of its own; only an exception thrown by a screen or the observer ends it.
// `current` is the caller's variable, so others holding a reference to it can see which screen is
// running.
void RunScreens(Services& sv, Globals& g, ScreenId& current, const ScreenObserver& on_enter) {
  for (;;) {
    if (on_enter) on_enter(current, sv, g);
    // Each screen returns its successor instead of calling it, so the stack does not grow however
    // many screens are visited.
    current = FunctionOf(current)(sv, g);
  }
}

}  // namespace lumiere
