// Converging mirror: a concave mirror drawn as a light-cyan crescent on the
// axis, the object, its image and the rays that construct it, with labels.
#include "mirrors_lenses/mirror_optics.h"
#include "mirrors_lenses/object_image_cycle.h"
#include "mirrors_lenses/screens.h"
#include "services/cp437_text.h"

namespace lumiere {
namespace {

constexpr CycleConfig kCycle{200, 140, true, false, true, true, true, PointerCall::Show, DrawConvergingMirror};

// Axis, focal mark, headings and the mirror: two arcs and the crescent
// between them filled.
void DrawScene(Services& sv) {
  sv.FillBox(200, 3, 320, 20, 3);
  sv.DrawLine(0, 200, 639, 200, 15);
  sv.DrawCircle(340, 200, 4, 15);
  sv.PrintAt(12, 44, "F"_cp);
  sv.PrintAt(1, 26, "MIROIR CONVERGENT"_cp);
  sv.PrintAt(1, 60, "F = Foyer"_cp);
  sv.PrintAt(2, 60, "Plan Focal"_cp);
  sv.DrawCircle(290, 200, 220, 11, 5.3, 1.0);
  sv.DrawCircle(292, 200, 225, 11, 5.3, 1.0, 1.1);
  sv.FloodFill(509, 200, 11, 11);
  sv.PrintAt(12, 1, "Axe du miroir"_cp);
  sv.PrintAt(26, 5, "Modifiez l'objet avec la souris ou avec les fleches du clavier"_cp);
  sv.PrintAt(27, 7, "Pour retour au MENU tapez une touche ou cliquez à droite"_cp);
}

void DrawRays(Services& sv, const Globals& g) {
  const int ox = g.objX, oy = g.objY, ix = g.imageX, iy = g.imageY;
  if (ox > 495) {
    sv.DrawLine(0, oy, ox, oy, 3);
  } else {
    sv.DrawLine(ox, oy, 495, oy, 3);
    sv.DrawLine(ox, oy, 495, 200, 3);
  }
  if (iy > 120 && iy < 280) {
    sv.DrawLine(ix, iy, 495, iy, 3);
    sv.DrawLine(495, iy, ox, oy, 3);
  }
  if (ix > 495) {
    sv.DrawLine(990 - ix, 400 - iy, ix, iy, 3);
    sv.DrawLine(ix, iy, 338, 200, 3);
  }
  if (ox > 350) {
    sv.DrawLine(ix, iy, 338, 200, 3);
    sv.DrawLine(990 - ix, 400 - iy, ix, iy, 3);
  }
  sv.DrawLine(ix, iy, 495, 200, 3);
  if (ox < 350) sv.DrawLine(ix, iy, ox, oy, 3);
}

void DrawLabelsAndBars(Services& sv, Globals& g) {
  const bool virtualObject = g.objX > 495;
  sv.PrintAt(2, 1, virtualObject ? "Objet virtuel"_cp : "Objet réel"_cp);
  g.objBarW = virtualObject ? 1 : 3;
  sv.FillBox(g.objX, g.objY, g.objX + g.objBarW, 200, 14);
  const bool realImage = g.objX < 350 || g.objX > 495;
  sv.PrintAt(5, 1, realImage ? "Image réelle"_cp : "Image virtuelle"_cp);
  g.imageBarW = realImage ? 3 : 1;
  if (g.imageX > 0 && g.imageX < 639 && g.imageY > 0 && g.imageY < 399) {
    sv.FillBox(g.imageX, g.imageY, g.imageX + g.imageBarW, 200, 12);
  } else {
    sv.PrintAt(15, 25, "Image hors du champ"_cp);
  }
  sv.FillBox(128, 4, 128 + g.objBarW, 40, 14);
  sv.FillBox(128, 50, 128 + g.imageBarW, 86, 12);
  if (g.objX < 4) {
    sv.PrintAt(5, 27, "En principe"_cp);
    sv.PrintAt(6, 25, "Objet à l'infini"_cp);
    sv.PrintAt(7, 25, "= image au Foyer"_cp);
  }
  if (g.objX > 340 && g.objX < 362) {
    sv.PrintAt(5, 27, "En principe"_cp);
    sv.PrintAt(6, 25, "Objet au Foyer"_cp);
    sv.PrintAt(7, 23, "= image à l'infini"_cp);
  }
}

}  // namespace

ScreenId ConvergingMirrorScreen(Services& sv, Globals& g) { return RunObjectImageCycle(sv, g, kCycle); }

void DrawConvergingMirror(Services& sv, Globals& g) {
  sv.ClearScreen();
  LimitConvergingMirrorObject(g.objX, g.objY, g.moveDir);
  g.elemX = 495;
  DrawScene(sv);
  const ConvergingMirrorImage image = ConvergingMirrorImageOf(g.objX, g.objY);
  g.imageNum = image.imageNum;
  g.imageDen = image.imageDen;
  g.imageDrop = image.imageDrop;
  g.imageX = image.imageX;
  g.imageY = image.imageY;
  DrawRays(sv, g);
  DrawLabelsAndBars(sv, g);
}

}  // namespace lumiere
