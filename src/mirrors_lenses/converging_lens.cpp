// Converging lens: the learner moves an object in front of (or behind) a thin
// lens with focal points F1 and F2 and sees the image, real or virtual, built
// by its construction rays, with the cases at infinity and at the focal point.
#include "mirrors_lenses/lens_diagram.h"
#include "mirrors_lenses/lens_optics.h"
#include "mirrors_lenses/object_image_cycle.h"
#include "mirrors_lenses/screens.h"
#include "services/scene.h"
#include "text/cp437_text.h"

namespace lumiere {

using scene::kAxisY;
using scene::kLensFocus1X;
using scene::kLensFocus2X;
using scene::kLensX;

namespace {

constexpr CycleConfig kCycle{.startX = 200,
                             .startY = 140,
                             .showOnEntry = false,
                             .showEachInputPass = true,
                             .showAtExitTest = false,
                             .ignoresMirrorBandClicks = false,
                             .recordsMoveDir = false,
                             .onLeave = PointerCall::Hide,
                             .draw = DrawConvergingLens};

// The construction rays, all cyan; those that need the image wait for it in the field.
void DrawRays(Services& sv, const Globals& g) {
  constexpr int kRay = 3;
  const int oy = g.objY, ix = g.imageX, iy = g.imageY;
  DrawLensCommonRays(sv, g);
  // Tested on the point symmetric to the image about the lens centre.
  if (InField(2 * kLensX - ix, 2 * kAxisY - iy)) sv.DrawLine(ix, iy, kLensX, kAxisY, kRay);
  sv.DrawLine(kLensX, oy, kLensFocus2X, kAxisY, kRay);
}

}  // namespace

ScreenId ConvergingLensScreen(Services& sv, Globals& g) { return RunObjectImageCycle(sv, g, kCycle); }

void DrawConvergingLens(Services& sv, Globals& g) {
  sv.ClearScreen();
  LimitLensObject(g, 639);
  DrawLensFrame(sv, g,
                {TR("LENTILLE CONVERGENTE"), "\\/"_cp, "/\\"_cp, 13,
                 TR("Pour retour au MENU tapez une touche ou cliquez à droite")});
  const ImagePoint image = ConvergingLensImage(g.objX, g.objY);
  g.imageX = image.x;
  g.imageY = image.y;
  DrawRays(sv, g);
  DrawLensLabelsAndBars(sv, g, g.objX < kLensFocus1X || g.objX > kLensX, kLensFocus1X);
}

}  // namespace lumiere
