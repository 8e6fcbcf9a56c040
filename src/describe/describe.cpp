#include "describe/describe.h"

#include <array>
#include <cmath>

#include "describe/describers.h"
#include "describe/wording.h"

namespace lumiere {
namespace {

using Describer = std::string (*)(const ScreenView&);

struct DescriberEntry {
  ScreenId id;
  Describer describe;
};

constexpr std::array<DescriberEntry, kScreenCount> kDescribers{{
    {ScreenId::Start, DescribeTitle},
    {ScreenId::MainMenu, DescribeMainMenu},
    {ScreenId::Chapter1Menu, DescribeChapter1Menu},
    {ScreenId::Chapter2Menu, DescribeChapter2Menu},
    {ScreenId::Chapter4Menu, DescribeChapter4Menu},
    {ScreenId::PathOfLightScreen, DescribePathOfLight},
    {ScreenId::RainbowScreen, DescribeRainbow},
    {ScreenId::YoungSlitsScreen, DescribeYoungSlits},
    {ScreenId::SpectrumScreen, DescribeSpectrum},
    {ScreenId::PlaneMirrorScreen, DescribePlaneMirror},
    {ScreenId::ConvergingLensScreen, DescribeConvergingLens},
    {ScreenId::DivergingLensScreen, DescribeDivergingLens},
    {ScreenId::ConvergingMirrorScreen, DescribeConvergingMirror},
    {ScreenId::DivergingMirrorScreen, DescribeDivergingMirror},
    {ScreenId::RayExercise, DescribeRayExercise},
    {ScreenId::ZoomScreen, DescribeZoom},
    {ScreenId::RightPrismScreen, DescribeRightPrism},
    {ScreenId::EyeScreen, DescribeEye},
    {ScreenId::MicroscopeScreen, DescribeMicroscope},
    {ScreenId::GalileanTelescopeScreen, DescribeGalileanTelescope},
}};

constexpr bool TableInOrder() {
  for (size_t i = 0; i < kDescribers.size(); ++i)
    if (static_cast<size_t>(kDescribers[i].id) != i) return false;
  return true;
}
static_assert(TableInOrder(), "the describers must be listed in identifier order");

}  // namespace

std::string Describe(const ScreenView& view) {
  return kDescribers[static_cast<size_t>(view.screen)].describe(view);
}

std::string_view AxisSide(int y) {
  if (y < 200) return "au-dessus de l'axe";
  if (y > 200) return "au-dessous de l'axe";
  return "sur l'axe";
}

std::string Size(double size, std::string_view of) {
  const std::string noun(of);
  if (size > 1.05) return "agrandie : " + Readable(size) + " fois la taille de " + noun;
  if (size < 0.95) return "réduite : " + Readable(size) + " fois la taille de " + noun;
  return "de même taille que " + noun;
}

std::string SizeAndSense(double ratio) {
  return std::string(ratio < 0 ? "renversée" : "droite") + ", " + Size(std::fabs(ratio), "l'objet");
}

}  // namespace lumiere
