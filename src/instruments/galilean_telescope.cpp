// The Galilean telescope: the left and right arrows move the diverging
// eyepiece; the screen shows the upright final image and whether it is sharp.
//
// Optical axis y = 200; objective at x 100..104; the intermediate image is
// the bar at objX = 535 with its tip at objY = 230. elemX, the eyepiece
// centre, moves by 2 within 400..510; its focal length is 25 pixels
// (scene::kTelescopeEyepieceFocalLength). The
// pointer stays hidden; any one-character key or button leaves.
#include "instruments/instrument_optics.h"
#include "instruments/screens.h"
#include "services/key_read.h"
#include "services/numbers.h"
#include "services/scene.h"
#include "text/cp437_text.h"

namespace lumiere {

using scene::kAxisY;
using scene::kTelescopeEyepieceFocalLength;

namespace {

void Entry(Services& sv, Globals& g) {
  sv.SetScreenMode(12);
  sv.ClearScreen();
  sv.FillBox(70, 38, 280, 72, 3);
  sv.PrintAt(4, 14, TR("LUNETTE de GALILEE"));
  sv.PrintAt(22, 10, TR("L'objet lointain donne une image-objet renversee"));
  sv.PrintAt(23, 20, TR("près du plan focal de l'objectif"));
  sv.PrintAt(24, 3, TR("Pour mettre au point et obtenir une image redressée"));
  sv.PrintAt(24, 55, TR(" avec cet objet virtuel"));
  sv.PrintAt(25, 3, TR("il faut modifier la distance objectif-oculaire avec les fleches du clavier"));
  sv.PrintAt(18, 56, TR("Foc = Foyers de la"));
  sv.PrintAt(19, 56, TR("lentille divergente"));
  sv.PrintAt(27, 10, TR("Pour retour au MENU tapez une autre touche ou cliquez"));
  // TRANSLATORS: max 9 columns (in the microscope too)
  sv.PrintAt(18, 9, TR("OBJECTIF"));
  g.objX = 535;
  g.objY = 230;
  g.elemX = 508;
}

// The diverging lens, 11 pixels wide: column pairs growing from its top
// and bottom edges, which leave the left face hollow near the axis.
void DrawEyepiece(Services& sv, const Globals& g) {
  for (int k = 0; k <= 10; ++k) {
    sv.DrawLine(g.elemX - 5 + k, 165 + 5 * k, g.elemX - 5 + k, 165, 12);
    sv.DrawLine(g.elemX + 5 - k, 235 - 5 * (10 - k), g.elemX + 5 - k, 235, 12);
  }
}

void DrawLabels(Services& sv, const Globals& g) {
  sv.PrintAt(20, 35, TelescopeSharp(g.imageY) ? TR("IMAGE NETTE") : TR("IMAGE FLOUE"));
  sv.PrintAt(12, Nearest((g.elemX + kTelescopeEyepieceFocalLength) / 8.0), TR("Foc"));
  sv.PrintAt(14, Nearest((g.elemX - kTelescopeEyepieceFocalLength) / 8.0), TR("Foc"));
  sv.PrintAt(16, Nearest((g.elemX - 10) / 8.0), TR("OCULAIRE"));
}

// Clears the diagram (sparing the title panel) and draws it for elemX.
void Redraw(Services& sv, Globals& g) {
  sv.FillBox(0, 80, 639, 260, 0);
  sv.FillBox(285, 0, 639, 80, 0);
  sv.DrawLine(0, kAxisY, 639, kAxisY, -1);
  sv.FillBox(100, 260, 104, 140, 13);
  sv.PrintAt(12, 1, TR("Objet visé"));
  sv.PrintAt(14, 1, TR("à l'infini"));
  if (g.elemX < 400) g.elemX = 400;
  if (g.elemX > 510) g.elemX = 510;
  sv.FillBox(g.objX, g.objY, g.objX + 3, kAxisY, 10);
  const TelescopeImage image = GalileanTelescopeImage(g.objX, g.objY, g.elemX, g.galileanTelescope.v);
  g.d = image.d;
  g.galileanTelescope.v = image.v;
  g.imageX = image.imageX;
  g.imageY = image.imageY;
  DrawEyepiece(sv, g);
  sv.DrawCircle(g.elemX - kTelescopeEyepieceFocalLength, kAxisY, 2, -1);
  sv.DrawCircle(g.elemX + kTelescopeEyepieceFocalLength, kAxisY, 2, -1);
  sv.DrawLine(g.objX, g.objY, g.elemX, g.objY, 11);
  if (g.imageY > 0 && g.imageY < 399 && g.imageX < 639) {
    sv.DrawLine(g.imageX, g.imageY, g.elemX, g.objY, 11);
    sv.FillBox(g.imageX, g.imageY, g.imageX + 3, kAxisY, 14);
  }
  sv.DrawLine(g.imageX, g.imageY, g.objX, g.objY, 11);  // through the eyepiece centre
  DrawLabels(sv, g);
  sv.DrawLine(0, 192, g.objX, 230, 11);
  sv.DrawLine(g.objX, 230, 0, 230, 11);
  g.keyLen = 0;
  g.key.clear();
}

enum class Next : uint8_t { Redraw, Leave };

// Waits for an arrow (moves the eyepiece by 2) or for any one-character key
// or button (leaves); other two-character keys are ignored.
Next Poll(Services& sv, Globals& g) {
  for (;;) {
    sv.MouseRead(g.buttons, g.clickX, g.clickY);
    ReadKey(sv, g);
    if (g.keyLen == 2) {
      if (g.keyCode == "K") {
        g.elemX = static_cast<int16_t>(g.elemX - 2);
        return Next::Redraw;
      }
      if (g.keyCode == "M") {
        g.elemX = static_cast<int16_t>(g.elemX + 2);
        return Next::Redraw;
      }
    }
    if (g.keyLen == 1 || g.buttons > 0) return Next::Leave;
  }
}

}  // namespace

void RedrawGalileanTelescope(Services& sv, Globals& g) { Redraw(sv, g); }

ScreenId GalileanTelescopeScreen(Services& sv, Globals& g) {
  Entry(sv, g);
  do {
    Redraw(sv, g);
  } while (Poll(sv, g) == Next::Redraw);
  return ScreenId::Chapter4Menu;
}

}  // namespace lumiere
