// Diverging mirror: a convex mirror drawn as a light-cyan crescent on the
// axis, the object, its image and the rays that construct it, with labels.
#include "mirrors_lenses/mirror_diagram.h"
#include "mirrors_lenses/mirror_optics.h"
#include "mirrors_lenses/object_image_cycle.h"
#include "mirrors_lenses/screens.h"
#include "services/scene.h"
#include "text/cp437_text.h"

namespace lumiere {

using scene::kAxisY;
using scene::kDivergingMirrorFocalRayX;
using scene::kDivergingMirrorFocusX;
using scene::kDivergingMirrorX;

namespace {

constexpr CycleConfig kCycle{.startX = 200,
                             .startY = 140,
                             .showOnEntry = true,
                             .showEachInputPass = false,
                             .showAtExitTest = false,
                             .ignoresMirrorBandClicks = false,
                             .recordsMoveDir = true,
                             .onLeave = PointerCall::Show,
                             .draw = DrawDivergingMirror};

// The mirror's left-hand arcs reach x = 294 and 307 on the axis; F at 410.
constexpr MirrorLayout kLayout{.title = TR("MIROIR DIVERGENT"),
                              .focusMarkX = kDivergingMirrorFocusX,
                              .focusLabelColumn = 55,
                              .circleCentreX = 514,
                              .ellipseCentreX = 512,
                              .arcStart = 2.2,
                              .arcEnd = 4.1,
                              .fillSeedX = 295,
                              .specialColumn = 62};

// Rays 4 and 7 end on the axis at x = 415, beside F.
void DrawRays(Services& sv, const Globals& g) {
  const int ox = g.objX, oy = g.objY, ix = g.imageX, iy = g.imageY;
  sv.DrawLine(ox, oy, kDivergingMirrorX, oy, 3);
  sv.DrawLine(ox, oy, kDivergingMirrorX, kAxisY, 3);
  if (iy > 120 && iy < 280) {
    sv.DrawLine(ix, iy, kDivergingMirrorX, iy, 3);
    sv.DrawLine(kDivergingMirrorX, iy, ox, oy, 3);
  }
  sv.DrawLine(ox, oy, kDivergingMirrorFocalRayX, kAxisY, 3);
  sv.DrawLine(2 * ox - kDivergingMirrorX, 3 * kAxisY - 2 * oy, kDivergingMirrorX, kAxisY, 3);
  sv.DrawLine(kDivergingMirrorX, oy, kDivergingMirrorFocusX, kAxisY, 3);
  sv.DrawLine(ix, iy, kDivergingMirrorFocalRayX, kAxisY, 3);
  sv.DrawLine(ix, iy, kDivergingMirrorX, kAxisY, 3);
  sv.DrawLine(ix, iy, kDivergingMirrorX, oy, 3);
}

}  // namespace

ScreenId DivergingMirrorScreen(Services& sv, Globals& g) { return RunObjectImageCycle(sv, g, kCycle); }

void DrawDivergingMirror(Services& sv, Globals& g) {
  sv.ClearScreen();
  LimitDivergingMirrorObject(g.objX, g.objY);
  g.elemX = kDivergingMirrorX;
  DrawMirrorScene(sv, kLayout);
  const DivergingMirrorImage image = DivergingMirrorImageOf(g.objX, g.objY);
  g.divergingMirror.imageShift = image.imageShift;
  g.divergingMirror.imageLift = image.imageLift;
  g.imageX = image.imageX;
  g.imageY = image.imageY;
  DrawRays(sv, g);
  // The image is real only for a virtual object between the mirror and F
  // (x 410); the course's own texts call it real up to x 415, where it
  // already lies behind the mirror. The corrected edition labels it as the
  // equation has it, and so does the English edition, which carries the
  // corrections.
  const int realImageEnd = CorrectsFacts(sv.textEdition()) ? kDivergingMirrorFocusX : kDivergingMirrorFocalRayX;
  DrawMirrorLabelsAndBars(sv, g, kLayout,
                          {.virtualObject = g.objX > kDivergingMirrorX,
                           .realImage = g.objX > kDivergingMirrorX && g.objX < realImageEnd,
                           .atFocus = g.objX > 400 && g.objX < kDivergingMirrorFocusX});
}

}  // namespace lumiere
