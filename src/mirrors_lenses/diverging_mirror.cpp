// Diverging mirror: a convex mirror drawn as a light-cyan crescent on the
// axis, the object, its image and the rays that construct it, with labels.
#include "mirrors_lenses/mirror_optics.h"
#include "mirrors_lenses/object_image_cycle.h"
#include "mirrors_lenses/screens.h"
#include "services/cp437_text.h"

namespace lumiere {
namespace {

constexpr CycleConfig kCycle{200, 140, true, false, false, false, true, PointerCall::Show, DrawDivergingMirror};

// Axis, focal mark, headings and the mirror: two arcs and the crescent
// between them filled.
void DrawScene(Services& sv) {
  sv.FillBox(200, 3, 320, 20, 3);
  sv.DrawLine(0, 200, 639, 200, 15);
  sv.DrawCircle(410, 200, 4, 15);
  sv.PrintAt(12, 55, "F"_cp);
  sv.PrintAt(1, 26, "MIROIR DIVERGENT"_cp);
  sv.PrintAt(1, 60, "F = Foyer"_cp);
  sv.PrintAt(2, 60, "Plan Focal"_cp);
  sv.DrawCircle(514, 200, 220, 11, 2.2, 4.1);
  sv.DrawCircle(512, 200, 225, 11, 2.2, 4.1, 1.1);
  sv.FloodFill(295, 200, 11, 11);
  sv.PrintAt(12, 1, "Axe du miroir"_cp);
  sv.PrintAt(26, 5, "Modifiez l'objet avec la souris ou avec les fleches du clavier"_cp);
  sv.PrintAt(27, 7, "Pour retour au MENU tapez une touche ou cliquez à droite"_cp);
}

// Rays 4 and 7 end on the axis at x = 415, beside F.
void DrawRays(Services& sv, const Globals& g) {
  const int ox = g.objX, oy = g.objY, ix = g.imageX, iy = g.imageY;
  sv.DrawLine(ox, oy, 295, oy, 3);
  sv.DrawLine(ox, oy, 295, 200, 3);
  if (iy > 120 && iy < 280) {
    sv.DrawLine(ix, iy, 295, iy, 3);
    sv.DrawLine(295, iy, ox, oy, 3);
  }
  sv.DrawLine(ox, oy, 415, 200, 3);
  sv.DrawLine(2 * ox - 295, 600 - 2 * oy, 295, 200, 3);
  sv.DrawLine(295, oy, 410, 200, 3);
  sv.DrawLine(ix, iy, 415, 200, 3);
  sv.DrawLine(ix, iy, 295, 200, 3);
  sv.DrawLine(ix, iy, 295, oy, 3);
}

void DrawLabelsAndBars(Services& sv, Globals& g) {
  const bool virtualObject = g.objX > 295;
  sv.PrintAt(2, 1, virtualObject ? "Objet virtuel"_cp : "Objet réel"_cp);
  g.objBarW = virtualObject ? 1 : 3;
  sv.FillBox(g.objX, g.objY, g.objX + g.objBarW, 200, 14);
  const bool realImage = g.objX > 295 && g.objX < 415;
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
    sv.PrintAt(5, 62, "En principe"_cp);
    sv.PrintAt(6, 60, "Objet à l'infini"_cp);
    sv.PrintAt(7, 60, "= image au Foyer"_cp);
  }
  if (g.objX > 400 && g.objX < 410) {
    sv.PrintAt(5, 62, "En principe"_cp);
    sv.PrintAt(6, 60, "Objet au Foyer"_cp);
    sv.PrintAt(7, 58, "= image à l'infini"_cp);
  }
}

}  // namespace

ScreenId DivergingMirrorScreen(Services& sv, Globals& g) { return RunObjectImageCycle(sv, g, kCycle); }

void DrawDivergingMirror(Services& sv, Globals& g) {
  sv.ClearScreen();
  LimitDivergingMirrorObject(g.objX, g.objY);
  g.elemX = 295;
  DrawScene(sv);
  const DivergingMirrorImage image = DivergingMirrorImageOf(g.objX, g.objY);
  g.imageShift = image.imageShift;
  g.imageLift = image.imageLift;
  g.imageX = image.imageX;
  g.imageY = image.imageY;
  DrawRays(sv, g);
  DrawLabelsAndBars(sv, g);
}

}  // namespace lumiere
