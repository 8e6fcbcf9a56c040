// Converging mirror: a concave mirror drawn as a light-cyan crescent on the
// axis, the object, its image and the rays that construct it, with labels.
#include "mirrors_lenses/mirror_diagram.h"
#include "mirrors_lenses/mirror_optics.h"
#include "mirrors_lenses/object_image_cycle.h"
#include "mirrors_lenses/screens.h"
#include "services/scene.h"
#include "text/cp437_text.h"

namespace lumiere {

using scene::kAxisY;
using scene::kConvergingMirrorFocalRayX;
using scene::kConvergingMirrorFocusMarkX;
using scene::kConvergingMirrorFocusX;
using scene::kConvergingMirrorX;

namespace {

// Redraws the whole mirror scene from the object position held in the globals. RunObjectImageCycle
// works from this configuration, which names the drawing function and the starting point. Each
// drawing limits the object first, then computes the image and stores it in the globals, because
// the rays are built from the stored image; labels and bars come last.
constexpr CycleConfig kCycle{.startX = 200,
                             .startY = 140,
                             .showOnEntry = true,
                             .showEachInputPass = false,
                             .showAtExitTest = true,
                             .ignoresMirrorBandClicks = true,
                             .recordsMoveDir = true,
                             .onLeave = PointerCall::Show,
                             .draw = DrawConvergingMirror};

// The mirror's right-hand arcs reach x = 510 and 497 on the axis; F is marked
// at 340 although the image formula's focal point is at 350.
constexpr MirrorLayout kLayout{.title = TR("MIROIR CONVERGENT"),
                              .focusMarkX = kConvergingMirrorFocusMarkX,
                              .focusLabelColumn = 44,
                              .circleCentreX = 290,
                              .ellipseCentreX = 292,
                              .arcStart = 5.3,
                              .arcEnd = 1.0,
                              .fillSeedX = 509,
                              .specialColumn = 27};

// Needs imageX and imageY already set for the current object.
void DrawRays(Services& sv, const Globals& g) {
  const int ox = g.objX, oy = g.objY, ix = g.imageX, iy = g.imageY;
  // An object behind the mirror is virtual, so its parallel ray comes in from the left edge
  // instead of starting at the object.
  if (ox > kConvergingMirrorX) {
    sv.DrawLine(0, oy, ox, oy, 3);
  } else {
    sv.DrawLine(ox, oy, kConvergingMirrorX, oy, 3);
    sv.DrawLine(ox, oy, kConvergingMirrorX, kAxisY, 3);
  }
  // A ray through the focal point leaves the mirror parallel to the axis, hence at the image's
  // height; it is drawn only for heights 121 to 279.
  if (iy > 120 && iy < 280) {
    sv.DrawLine(ix, iy, kConvergingMirrorX, iy, 3);
    sv.DrawLine(kConvergingMirrorX, iy, ox, oy, 3);
  }
  if (ix > kConvergingMirrorX) {
    // The start is the image turned about the point where mirror and axis meet, so the line passes
    // through that point: an image 40 right and 30 above it gives a start 40 left and 30 below.
    sv.DrawLine(2 * kConvergingMirrorX - ix, 2 * kAxisY - iy, ix, iy, 3);
    sv.DrawLine(ix, iy, kConvergingMirrorFocalRayX, kAxisY, 3);
  }
  // Also true for an object behind the mirror, even when its image lies in front and the test
  // above fails.
  if (ox > kConvergingMirrorFocusX) {
    sv.DrawLine(ix, iy, kConvergingMirrorFocalRayX, kAxisY, 3);
    sv.DrawLine(2 * kConvergingMirrorX - ix, 2 * kAxisY - iy, ix, iy, 3);
  }
  sv.DrawLine(ix, iy, kConvergingMirrorX, kAxisY, 3);
  // The line joining object and image is the ray through the centre of curvature, which returns on
  // itself.
  if (ox < kConvergingMirrorFocusX) sv.DrawLine(ix, iy, ox, oy, 3);
}

}  // namespace

ScreenId ConvergingMirrorScreen(Services& sv, Globals& g) { return RunObjectImageCycle(sv, g, kCycle); }

void DrawConvergingMirror(Services& sv, Globals& g) {
  sv.ClearScreen();
  // Comes before everything that reads the object, so that image, rays and labels agree on one
  // position.
  LimitConvergingMirrorObject(g.objX, g.objY, g.moveDir);
  g.elemX = kConvergingMirrorX;
  DrawMirrorScene(sv, kLayout);
  const ConvergingMirrorImage image = ConvergingMirrorImageOf(g.objX, g.objY);
  g.convergingMirror.imageNum = image.imageNum;
  g.convergingMirror.imageDen = image.imageDen;
  g.convergingMirror.imageDrop = image.imageDrop;
  g.imageX = image.imageX;
  g.imageY = image.imageY;
  DrawRays(sv, g);
  // The flags can overlap: atFocus holds from 341 to 361, so an object just left of the focal
  // point also sets realImage.
  DrawMirrorLabelsAndBars(sv, g, kLayout,
                          {.virtualObject = g.objX > kConvergingMirrorX,
                           .realImage = g.objX < kConvergingMirrorFocusX || g.objX > kConvergingMirrorX,
                           .atFocus = g.objX > 340 && g.objX < 362});
}

}  // namespace lumiere
