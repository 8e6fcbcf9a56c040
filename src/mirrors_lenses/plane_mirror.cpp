// Plane mirror: the learner moves an object before or behind a vertical mirror
// and sees its mirror image, the fan of rays through the mirror and labels
// saying which of the two is real and which virtual.
#include "mirrors_lenses/lens_optics.h"
#include "mirrors_lenses/object_image_cycle.h"
#include "mirrors_lenses/screens.h"
#include "services/numbers.h"
#include "services/scene.h"
#include "text/cp437_text.h"

namespace lumiere {

using scene::kAxisY;
using scene::kLensX;

namespace {

constexpr CycleConfig kCycle{.startX = 260,
                             .startY = 80,
                             .showOnEntry = true,
                             .showEachInputPass = true,
                             .showAtExitTest = false,
                             .ignoresMirrorBandClicks = false,
                             .recordsMoveDir = false,
                             .onLeave = PointerCall::Hide,
                             .draw = DrawPlaneMirror};

void DrawFrame(Services& sv, Globals& g) {
  sv.FillBox(352, 6, 457, 40, 3);
  g.elemX = kLensX;
  sv.DrawLine(0, kAxisY, 639, kAxisY, -1);
  // TRANSLATORS: max 12 columns
  sv.PrintAt(2, 45, TR("MIROIR PLAN"));
  sv.FillBox(400, 330, 404, 80, 15);
  for (int row = 6; row <= 21; ++row) sv.PrintAt(row, 50, "V"_cp);  // hatching behind the mirror line
  sv.PrintAt(11, 1, TR("Axe du miroir plan"));
  sv.PrintAt(25, 15, TR("Déplacez l'objet avec les flêches du clavier ou avec la souris"));
  sv.PrintAt(27, 13, TR("Tapez une autre touche ou cliquez à droite pour retourner au MENU"));
}

// The limits keep both label columns inside the grid (21..68 and 20..66).
void ApplyLimits(Globals& g) {
  if (g.objX > 580) g.objX = 580;
  if (g.objX < 210) g.objX = 210;
  if (g.objY < 80) g.objY = 80;
  if (g.objY > 330) g.objY = 330;
}

// Object, image, their labels and the fan of rays meeting the mirror every
// 10 pixels from the tip's height towards the axis (`step` +10 above, -10 below).
void DrawFigure(Services& sv, Globals& g, int step) {
  const ImagePoint image = PlaneMirrorImage(g.objX, g.objY);
  g.imageX = image.x;
  g.imageY = image.y;
  const bool imageVirtual = g.objX <= kLensX;
  // TRANSLATORS: max 11 columns (a real object stands left of column 46)
  sv.PrintAt(4, Nearest((g.objX - 40) / 8.0), g.objX < kLensX ? TR("Objet réel") : TR("Objet virtuel"));
  g.objBarW = g.objX < kLensX ? 3 : 1;
  sv.FillBox(g.objX, g.objY, g.objX + g.objBarW, kAxisY, 12);
  sv.PrintAt(14, Nearest((g.imageX - 64) / 8.0), imageVirtual ? TR("Image virtuelle") : TR("Image réelle"));
  g.imageBarW = imageVirtual ? 1 : 3;
  sv.FillBox(g.imageX, g.imageY, g.imageX + g.imageBarW, kAxisY, 14);
  sv.DrawLine(g.objX, g.objY, g.imageX, g.objY, -1);
  for (g.planeMirror.rayY = g.objY; step > 0 ? g.planeMirror.rayY <= kAxisY : g.planeMirror.rayY >= kAxisY;
       g.planeMirror.rayY = static_cast<int16_t>(g.planeMirror.rayY + step)) {
    sv.DrawLine(g.objX, g.objY, kLensX, g.planeMirror.rayY, -1);
    sv.DrawLine(kLensX, g.planeMirror.rayY, g.imageX, g.objY, -1);
    // The reflected ray in front of the mirror, three times the image-to-mirror segment.
    if (imageVirtual) sv.DrawLine(g.imageX, g.objY, 2 * g.objX - kLensX, 3 * g.planeMirror.rayY - 2 * g.objY, -1);
  }
}

}  // namespace

ScreenId PlaneMirrorScreen(Services& sv, Globals& g) { return RunObjectImageCycle(sv, g, kCycle); }

void DrawPlaneMirror(Services& sv, Globals& g) {
  sv.ClearScreen();
  DrawFrame(sv, g);
  ApplyLimits(g);
  if (g.objY < kAxisY) DrawFigure(sv, g, 10);
  if (g.objY > kAxisY) DrawFigure(sv, g, -10);
}

}  // namespace lumiere
