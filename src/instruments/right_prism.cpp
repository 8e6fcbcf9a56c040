// The right prism as a retro-reflector: a horizontal light-red ray enters the
// vertical face, bounces off both faces and comes back parallel to itself.
//
// The learner moves the incident ray with the up and down arrows or a left
// click; "1" goes to the main menu, any other key or a right click to the
// chapter 4 menu. The prism is the triangle A (250, 60), B (406, 200),
// C (250, 340), symmetric about y = 200.
#include "instruments/screens.h"
#include "services/key_read.h"
#include "services/numbers.h"
#include "services/scene.h"
#include "text/cp437_text.h"

namespace lumiere {

using scene::kAxisY;
using scene::kPrismArrowStep;

namespace {

enum class Next : uint8_t { Figure, MainMenu, Chapter4Menu };

void DrawPrismOutline(Services& sv, int colour) {
  sv.DrawLine(250, 60, 250, 340, colour);
  sv.DrawLine(250, 340, 406, kAxisY, colour);
  sv.DrawLine(406, kAxisY, 250, 60, colour);
}

// Title, white outline and the fixed texts; sets the starting ray.
void Entry(Services& sv, Globals& g) {
  sv.SetScreenMode(12);
  sv.FillBox(16, 6, 160, 40, 11);
  // TRANSLATORS: max 17 columns
  sv.PrintAt(2, 6, TR("PRISME DROIT"));
  DrawPrismOutline(sv, 15);
  sv.PrintAt(26, 6, TR("Pour le retour au menu , tapez une autre touche ou cliquez à droite"));
  sv.PrintAt(15, 54, TR("Le rayon réfléchi"));
  // TRANSLATORS: max 14 columns
  sv.PrintAt(17, 57, TR("est parallèle"));
  sv.PrintAt(19, 54, TR("au rayon incident"));
  sv.PrintAt(21, 53, TR("La distance parcourue par"));
  sv.PrintAt(23, 45, TR("le rayon lumineux reste constante"));
  sv.PrintAt(1, 37, TR("Faites varier l'impact du rayon incident"));
  sv.PrintAt(3, 41, TR("avec la souris ou avec les flêches"));
  sv.PrintAt(5, 55, TR("du clavier "));
  g.objY = 120;
  g.objX = 50;
  g.key.clear();
}

// Clamps objY, then places the hit on the upper face and the returning ray,
// the mirror image of the incident one about the axis y = 200.
void ComputeRays(Globals& g) {
  if (g.objY > kAxisY) g.objY = kAxisY;
  if (g.objY < 90) g.objY = 90;
  const int16_t rise = static_cast<int16_t>(156 * (g.objY - 60));  // at most 21 840
  g.rightPrism.hitX = Nearest(static_cast<double>(rise) / 140 + 250);
  g.rightPrism.returnY = static_cast<int16_t>(400 - g.objY);
}

// Whether the figure's band is blacked out first: not on the first drawing
// of a visit, which draws over the outline the entry drew in white.
enum class Band : uint8_t { Keep, Erase };

// The prism filled dark grey inside its blue outline, the three ray
// segments three pixels thick, and their labels beside them.
void DrawFigure(Services& sv, Globals& g, Band band) {
  if (band == Band::Erase) sv.FillBox(0, 60, 410, 350, 0);
  DrawPrismOutline(sv, 1);
  sv.FloodFill(355, kAxisY, 8, 1);
  ComputeRays(g);
  sv.FillBox(g.objX, g.objY, g.rightPrism.hitX, g.objY + 2, 12);
  sv.FillBox(g.rightPrism.hitX, g.objY, g.rightPrism.hitX + 2, g.rightPrism.returnY, 12);
  sv.FillBox(g.rightPrism.hitX, g.rightPrism.returnY, g.objX, g.rightPrism.returnY + 2, 12);
  const int column = Nearest(g.objX / 8.0 + 6);
  sv.PrintAt(Nearest(g.objY / 16.0 - 1), column, TR("Rayon incident"));
  sv.PrintAt(Nearest(g.rightPrism.returnY / 16.0 + 2), column, TR("Rayon réfléchi"));
}

// Polls until something is to be done: the arrows move the ray by 4 pixels,
// a held left button moves it to the pointer's height and redraws once a
// second; other two-character keys are ignored.
Next Input(Services& sv, Globals& g) {
  for (;;) {
    sv.MouseShow();
    ReadKey(sv, g);
    if (g.keyLen == 2) {
      if (g.keyCode == "H") {
        g.objY = static_cast<int16_t>(g.objY - kPrismArrowStep);
        return Next::Figure;
      }
      if (g.keyCode == "P") {
        g.objY = static_cast<int16_t>(g.objY + kPrismArrowStep);
        return Next::Figure;
      }
    }
    sv.MouseRead(g.buttons, g.clickX, g.clickY);
    if (g.buttons == 1) {
      g.objY = g.clickY;
      sv.MouseHide();
      sv.Pause(1);
      return Next::Figure;
    }
    if (g.key == "1") return Next::MainMenu;
    if (g.buttons == 0 && g.keyLen != 1) continue;
    sv.MouseShow();
    if (g.keyLen == 1 || g.buttons == 2) return Next::Chapter4Menu;
    return Next::Figure;  // both buttons, or the middle one: redraw as it is
  }
}

}  // namespace

void DrawRightPrismFigure(Services& sv, Globals& g) { DrawFigure(sv, g, Band::Erase); }

ScreenId RightPrismScreen(Services& sv, Globals& g) {
  Entry(sv, g);
  Band band = Band::Keep;
  for (;;) {
    DrawFigure(sv, g, band);
    band = Band::Erase;
    switch (Input(sv, g)) {
      case Next::Figure:
        break;
      case Next::MainMenu:
        return ScreenId::MainMenu;
      case Next::Chapter4Menu:
        return ScreenId::Chapter4Menu;
    }
  }
}

}  // namespace lumiere
