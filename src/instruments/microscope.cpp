// The two-lens microscope: the left and right arrows shift the intermediate
// image near the eyepiece's focus; in a narrow band the final image is sharp.
//
// Optical axis y = 200; objective at x 100..106, eyepiece centred at 560,
// its focus at 480. objX (485..500) is the intermediate image, objY = 220
// its inverted tip. The poll draws the moving part on every pass without
// clearing; only an arrow clears the band y 198..385, so ray traces above
// it stay. The pointer stays hidden; any one-character key or button leaves.
#include "instruments/instrument_optics.h"
#include "instruments/screens.h"
#include "services/key_read.h"
#include "services/numbers.h"
#include "services/scene.h"
#include "text/cp437_text.h"

namespace lumiere {

using scene::kAxisY;
using scene::kMicroscopeEyepieceFocusX;
using scene::kMicroscopeEyepieceX;

namespace {

void Entry(Services& sv, Globals& g) {
  sv.SetScreenMode(12);
  sv.FillBox(220, 6, 360, 40, 9);
  g.objX = 493;
  g.objY = 220;
}

// Clears the lower diagram band and draws the axis, the eyepiece's focus,
// the texts and both lenses.
void DrawStaticPart(Services& sv, Globals& g) {
  sv.FillBox(0, 198, 639, 385, 0);
  sv.DrawLine(0, kAxisY, 639, kAxisY, -1);
  sv.DrawCircle(kMicroscopeEyepieceFocusX, kAxisY, 4, -1);
  sv.PrintAt(12, 51, TR("Foyer de l'oculaire"));
  sv.PrintAt(2, 32, TR("MICROSCOPE"));
  sv.PrintAt(6, 56, TR("L'objet donne une image"));
  sv.PrintAt(7, 49, TR("près du plan focal de l'oculaire"));
  sv.PrintAt(5, 2, TR("Pour  modifier la distance objet-objectif"));
  sv.PrintAt(6, 1, TR("mettre au point avec les fleches du clavier"));
  sv.PrintAt(11, 6, TR("Très petit objet"));
  sv.PrintAt(9, 66, TR("OCULAIRE"));
  sv.PrintAt(15, 10, TR("OBJECTIF"));
  sv.PrintAt(16, 7, TR("très convergent"));
  sv.FillBox(100, 210, 106, 190, 10);
  sv.FillBox(558, 240, 562, 160, 11);
  sv.PrintAt(27, 31, TR("Pour retour au MENU tapez une touche ou cliquez"));
  g.key.clear();
}

// The label, the final image (or the rays that miss it), then the rays of
// the objective, the intermediate image and the object on top.
void DrawMovingPart(Services& sv, Globals& g) {
  const MicroscopeImage image = MicroscopeFinalImage(g.objX, g.objY);
  g.imageX = image.imageX;
  g.d = image.d;
  g.imageY = image.imageY;
  g.microscope.exitRayY = image.exitRayY;
  if (!MicroscopeSharp(g.objX)) {
    sv.PrintAt(19, 9, TR("IMAGE FLOUE"));
    sv.DrawLine(g.imageX, g.imageY, 639, kAxisY, -1);
    sv.DrawLine(g.imageX, g.imageY - 15, kMicroscopeEyepieceX, kAxisY, -1);
  } else {
    sv.PrintAt(19, 9, TR("IMAGE NETTE"));
    sv.DrawLine(g.imageX, g.imageY, 639, g.microscope.exitRayY, -1);
    sv.DrawLine(g.imageX, g.imageY, 639, kAxisY, -1);
    sv.FillBox(g.imageX, g.imageY, g.imageX + 3, kAxisY, 14);
  }
  sv.DrawLine(g.objX, g.objY, 93, 196, 3);
  sv.DrawLine(g.objX, g.objY, 100, kAxisY, 3);
  sv.FillBox(g.objX, g.objY, g.objX + 3, kAxisY, 2);
  sv.FillBox(93, kAxisY, 96, 196, 12);
}

enum class Next : uint8_t { StaticPart, Leave };

// Reads the mouse and the keyboard and redraws the moving part on every
// pass; returns when an arrow or any other key or button came.
Next Poll(Services& sv, Globals& g) {
  for (;;) {
    sv.MouseRead(g.buttons, g.clickX, g.clickY);
    ReadKey(sv, g);
    if (g.keyLen == 2) {
      if (g.keyCode == "K") g.objX = static_cast<int16_t>(g.objX - 1);
      if (g.keyCode == "M") g.objX = static_cast<int16_t>(g.objX + 1);
    }
    if (g.objX < 485) g.objX = 485;
    if (g.objX > 500) g.objX = 500;
    DrawMovingPart(sv, g);
    if (g.keyLen == 0 && g.buttons == 0) continue;
    if (g.keyLen == 1 || g.buttons > 0) return Next::Leave;
    return Next::StaticPart;
  }
}

}  // namespace

ScreenId MicroscopeScreen(Services& sv, Globals& g) {
  Entry(sv, g);
  do {
    DrawStaticPart(sv, g);
  } while (Poll(sv, g) == Next::StaticPart);
  return ScreenId::Chapter4Menu;
}

}  // namespace lumiere
