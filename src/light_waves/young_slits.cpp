// The one-slit, then the two-slit experiment: four yellow lines each and a green
// wave growing along the axis, plain behind one slit, banded behind two.
#include <cmath>
#include <string_view>

#include "services/globals.h"
#include "services/screen_id.h"
#include "services/services.h"
#include "text/cp437_text.h"
#include "services/key_read.h"
#include "services/picture.h"

namespace lumiere {
namespace {

// The wave grows by one pixel column (5 points) every 10 ms: 636 columns in
// about 6.4 s, some 100 pixels a second.
constexpr int kPointsPerStep = 5;
constexpr int64_t kStepDelayUs = 10'000;

struct Caption {
  int row, column;
  std::string_view text;
};

void ShowExperiment(Services& sv, Globals& g, std::string_view picture, const Caption (&captions)[4]) {
  sv.SetScreenMode(12);
  sv.ClearScreen();
  g.pictureFile = std::string(picture);
  ShowPicture(sv, g);
  sv.MouseHide();
  sv.DrawLine(1, 430, 630, 430, 14);
  sv.SetTextColor(14);
  for (const Caption& caption : captions) {
    sv.MoveCursor(caption.row, caption.column);
    sv.PrintLine(caption.text);
  }
}

// 3180 points at x = t / 5 around y = 430; `height(t)` is the wave's height
// above 175, computed in double precision and rounded by SetPixel.
template <typename Height>
void PlotWave(Services& sv, Height height) {
  for (double waveStep = 1; waveStep <= 3180; waveStep += 1) {
    const double h = height(waveStep);
    sv.SetPixel(waveStep * 4 / 20, h + 255, 10);
    if (static_cast<int>(waveStep) % kPointsPerStep == 0) sv.StepDelay(kStepDelayUs);
  }
}

constexpr Caption kOneSlit[4] = {
    {22, 1, TR("Dans une 1ère expérience , un rayon lumineux en lumière monochromatique est")},
    {23, 1, TR("dirigé sur un écran avec une fente . L'écran arrière est éclairé normalement")},
    {24, 2, TR("L'onde lumineuse monochromatique est semblable aux ondes radioélectriques")},
    {25, 2, TR("La vitesse de la lumière est égale à 300.000kms/seconde. Ici ,  2 cm$/sec")},
};

constexpr Caption kTwoSlits[4] = {
    {21, 1, TR("Dans une 2ème expérience , le rayon lumineux en lumière monochromatique est")},
    {22, 3, TR("dirigé sur un écran avec deux fentes . Sur l'écran arrière alternent ")},
    {23, 1, TR("des zones très claires et des zones sombres : il y a interférence ,les ondes de")},
    {24, 1, TR("lumière s'additionnent et s'annulent suivant la distance entre écran et fentes")},
};

}  // namespace

ScreenId YoungSlitsScreen(Services& sv, Globals& g) {
  ShowExperiment(sv, g, "young11.gif"_cp, kOneSlit);
  PlotWave(sv, [](double t) { return std::sin(t / 20) * 20 + 175; });
  PollUntilKeyOrButton(sv, g, g.mouseX, g.mouseY);

  ShowExperiment(sv, g, "young21.gif"_cp, kTwoSlits);
  PlotWave(sv, [](double t) { return (std::sin(t / 20) * std::sin(t / 400)) * 40 + 175; });
  PollUntilKeyOrButton(sv, g, g.mouseX, g.mouseY);
  return ScreenId::Chapter1Menu;
}

}  // namespace lumiere
