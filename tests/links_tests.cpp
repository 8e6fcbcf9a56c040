// Links to a screen: each screen's short name, and starting the program at it.
#include <optional>
#include <string_view>

#include "test_support.h"

namespace lumiere {
namespace {

TEST(LinkNames, EachScreenHasTheNameTeachersTypeAndOnlyThoseNamesAreKnown) {
  struct Case {
    ScreenId screen;
    std::string_view link;
  };
  const Case cases[] = {
      {ScreenId::Start, "titre"},
      {ScreenId::MainMenu, "menu"},
      {ScreenId::Chapter1Menu, "chapitre-1"},
      {ScreenId::Chapter2Menu, "chapitre-2"},
      {ScreenId::Chapter4Menu, "chapitre-4"},
      {ScreenId::PathOfLightScreen, "trajet-lumiere"},
      {ScreenId::RainbowScreen, "arc-en-ciel"},
      {ScreenId::YoungSlitsScreen, "fentes-young"},
      {ScreenId::SpectrumScreen, "spectre"},
      {ScreenId::PlaneMirrorScreen, "miroir-plan"},
      {ScreenId::ConvergingMirrorScreen, "miroir-convergent"},
      {ScreenId::DivergingMirrorScreen, "miroir-divergent"},
      {ScreenId::ConvergingLensScreen, "lentille-convergente"},
      {ScreenId::DivergingLensScreen, "lentille-divergente"},
      {ScreenId::RayExercise, "exercice"},
      {ScreenId::RightPrismScreen, "prisme"},
      {ScreenId::EyeScreen, "oeil"},
      {ScreenId::MicroscopeScreen, "microscope"},
      {ScreenId::ZoomScreen, "zoom"},
      {ScreenId::GalileanTelescopeScreen, "lunette"},
  };
  ASSERT_EQ(std::size(cases), static_cast<size_t>(kScreenCount));
  for (const Case& c : cases) {
    EXPECT_EQ(LinkName(c.screen), c.link);
    EXPECT_EQ(ScreenOfLinkName(c.link), std::optional(c.screen)) << c.link;
  }
  for (std::string_view unknown : {"", "Lentille-Convergente", "lentille", "œil", " oeil", "oeil ", "chapitre-3"}) {
    EXPECT_EQ(ScreenOfLinkName(unknown), std::nullopt) << unknown;
  }
}

}  // namespace
}  // namespace lumiere
