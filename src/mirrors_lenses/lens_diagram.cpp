// Frame, labels and bars common to the two lens screens of chapter 2.
#include "mirrors_lenses/lens_diagram.h"

#include "mirrors_lenses/lens_optics.h"
#include "services/scene.h"
#include "text/cp437_text.h"

namespace lumiere {

using scene::kAxisY;
using scene::kLensFocus1X;
using scene::kLensFocus2X;
using scene::kLensX;

// Arrow keys and clicks can put the object anywhere, so this must run before the image is computed
// from objX and objY.
void LimitLensObject(Globals& g, int rightmost) {
  if (g.objX < 1) g.objX = 1;
  if (g.objY < 20) g.objY = 20;
  if (g.objX > rightmost) g.objX = static_cast<int16_t>(rightmost);
  if (g.objY > 380) g.objY = 380;
  // At y = 200 the converging lens's ray through F2 would have slope 0 and meet no other ray.
  // Moving the object to 201 leaves F1 as the one place without an intersection.
  if (g.objY == kAxisY) g.objY = kAxisY + 1;
}

void DrawLensFrame(Services& sv, Globals& g, const LensFrameTexts& texts) {
  sv.FillBox(200, 3, 358, 20, 3);
  g.elemX = kLensX;
  g.focus1X = kLensFocus1X;
  g.focus2X = kLensFocus2X;
  sv.DrawLine(0, kAxisY, 639, kAxisY, 15);
  sv.DrawCircle(kLensFocus1X, kAxisY, 3, 15);
  sv.DrawCircle(kLensFocus2X, kAxisY, 3, 15);
  sv.PrintAt(11, 44, "F1"_cp);
  sv.PrintAt(1, 26, texts.title);
  sv.PrintAt(11, 56, "F2"_cp);
  sv.PrintAt(1, 55, TR("Foyers F1 et F2"));
  sv.PrintAt(24, 50, texts.bottomArrow);
  sv.PrintAt(2, 50, texts.topArrow);
  sv.FillBox(398, 379, 402, 21, 15);
  sv.PrintAt(11, 1, TR("Axe de la lentille"));
  sv.PrintAt(26, 5, TR("Modifiez l'objet et sa place avec la souris ou avec les fleches du clavier"));
  sv.PrintAt(28, texts.menuColumn, texts.menuText);
}

// Needs imageX and imageY already set for the current object. Each width is stored before the
// boxes that read it from g.
void DrawLensLabelsAndBars(Services& sv, Globals& g, bool imageIsReal, int focusX) {
  // An object exactly on the lens, x = 400, still counts as real.
  if (g.objX > kLensX) {
    sv.PrintAt(2, 1, TR("Objet virtuel"));
    g.objBarW = 1;
  } else {
    // TRANSLATORS: max 11 columns (the legend bar stands at column 17)
    sv.PrintAt(2, 1, TR("Objet réel"));
    g.objBarW = 3;
  }
  sv.FillBox(g.objX, g.objY, g.objX + g.objBarW, kAxisY, 14);
  sv.FillBox(128, 4, 128 + g.objBarW, 40, 14);
  if (imageIsReal) {
    sv.PrintAt(5, 1, TR("Image réelle"));
    g.imageBarW = 3;
  } else {
    sv.PrintAt(5, 1, TR("Image virtuelle"));
    g.imageBarW = 1;
  }
  if (g.objX < 4) {
    sv.PrintAt(7, 60, TR("Objet à l'infini"));
    sv.PrintAt(9, 60, TR("= image au Foyer"));
  }
  // The tolerance matters because arrows move 6 pixels: from the left limit x = 1 the object
  // reaches 349, never 350, yet with focusX = 350 it still gets these texts.
  if (g.objX > focusX - 2 && g.objX < focusX + 2) {
    // TRANSLATORS: max 15 columns (every diagram leaves 15 cells)
    sv.PrintAt(4, 62, TR("Objet au Foyer"));
    sv.PrintAt(5, 60, TR("= image à l'infini"));
  }
  // The image's legend sample goes with its bar, whereas the object's sample is drawn in either
  // case.
  if (InField({g.imageX, g.imageY})) {
    sv.FillBox(g.imageX, g.imageY, g.imageX + g.imageBarW, kAxisY, 12);
    sv.FillBox(128, 50, 128 + g.imageBarW, 86, 12);
  } else {
    sv.PrintAt(15, 25, TR("Image hors du champ"));
  }
}

void DrawLensCommonRays(Services& sv, const Globals& g) {
  constexpr int kRay = 3;
  const int ox = g.objX, oy = g.objY, ix = g.imageX, iy = g.imageY;
  const bool inField = InField({g.imageX, g.imageY});
  if (ox > kLensX) {
    sv.DrawLine(0, oy, ox, oy, kRay);
  } else {
    sv.DrawLine(ox, oy, kLensX, oy, kRay);
    sv.DrawLine(ox, oy, kLensX, kAxisY, kRay);
  }
  // Left out when the image is not right of the object, as with a converging lens and the object
  // inside F1: x = 380 gives an image at 367.
  if (inField && ox < ix) sv.DrawLine(ix, iy, kLensX, oy, kRay);
  if (inField) sv.DrawLine(ix, iy, ox, oy, kRay);
  if (inField && ox < kLensFocus1X) {
    // A ray leaving the lens parallel to the axis must do so at the image's height, so the path
    // bends there. With a converging lens, an object at (200, 140) has its image at (467, 220),
    // and the line from the object through F1 meets the lens at y = 220.
    sv.DrawLine(ix, iy, kLensX, iy, kRay);
    sv.DrawLine(kLensX, iy, ox, oy, kRay);
  }
}

}  // namespace lumiere
