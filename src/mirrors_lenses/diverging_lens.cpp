// Diverging lens: the learner moves an object, real or (right of the lens, up
// to F2) virtual, and sees the image the lens gives, the construction rays and
// the cases at infinity and at the focal point.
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
                             .showOnEntry = true,
                             .showEachInputPass = false,
                             .showAtExitTest = false,
                             .ignoresMirrorBandClicks = false,
                             .recordsMoveDir = false,
                             .onLeave = PointerCall::Show,
                             .draw = DrawDivergingLens};

// The construction rays, all cyan, in drawing order. No ray goes from the lens
// to F2: a diverging lens sends the ray parallel to the axis away as if from
// F1 (rays 6a and 10 show that), and a line to F2 would teach the converging
// rule here.
void DrawRays(Services& sv, const Globals& g) {
  constexpr int kRay = 3;
  const int ox = g.objX, oy = g.objY, ix = g.imageX, iy = g.imageY;
  DrawLensCommonRays(sv, g);
  // Tested on the point symmetric to the image, drawn from one pixel below it.
  if (InField(2 * kLensX - ix, 2 * kAxisY - iy)) {
    sv.DrawLine(2 * kLensX - ix, 2 * kAxisY + 1 - iy, kLensX, kAxisY, kRay);
  }
  if (ox < kLensX) {
    sv.DrawLine(kLensX, oy, kLensFocus2X, 2 * oy - kAxisY, kRay);
    sv.DrawLine(kLensX, iy, kLensFocus2X, 2 * iy - kAxisY, kRay);
  }
  sv.DrawLine(ix, iy, kLensFocus2X, iy, kRay);
  sv.DrawLine(ix, iy, ox, oy, kRay);
  sv.DrawLine(ox, oy, kLensX, kAxisY, kRay);
  sv.DrawLine(ix, iy, kLensFocus1X, kAxisY, kRay);
  if (ox > kLensFocus1X) sv.DrawLine(ox, oy, kLensFocus1X, kAxisY, kRay);
}

}  // namespace

ScreenId DivergingLensScreen(Services& sv, Globals& g) { return RunObjectImageCycle(sv, g, kCycle); }

void DrawDivergingLens(Services& sv, Globals& g) {
  sv.ClearScreen();
  LimitLensObject(g, kLensFocus2X);
  DrawLensFrame(sv, g,
                {TR("LENTILLE DIVERGENTE"), "/\\"_cp, "\\/"_cp, 20, TR("Pour retour au MENU tapez une touche ou cliquez")});
  const DivergingLensOptics optics = DivergingLensImage(g.objX, g.objY);
  g.divergingLens.objDist = optics.objDist;
  g.divergingLens.focalLength = optics.focalLength;
  g.divergingLens.imageDist = optics.imageDist;
  g.divergingLens.objHeight = optics.objHeight;
  g.divergingLens.imageHeight = optics.imageHeight;
  g.imageX = optics.image.x;
  g.imageY = optics.image.y;
  DrawRays(sv, g);
  // A virtual object between the lens and F2 has its image right of the lens,
  // where the light goes: real. Every image of a real object is virtual.
  DrawLensLabelsAndBars(sv, g, g.objX > kLensX, kLensFocus2X);
}

}  // namespace lumiere
