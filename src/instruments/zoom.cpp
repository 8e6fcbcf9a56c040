// Zoom and automatic focusing: a camera's objective lens, an object on the left and the film on
// the right; after every move or zoom the film creeps, one pixel a second, to where the image forms.
#include <algorithm>
#include <string>
#include <string_view>

#include "instruments/instrument_optics.h"
#include "instruments/lens_figure.h"
#include "instruments/screens.h"
#include "services/key_read.h"
#include "services/numbers.h"
#include "services/scene.h"
#include "text/cp437_text.h"

namespace lumiere {

using scene::kAxisY;
using scene::kInstrumentLensX;

namespace {

constexpr int kStatusRow = 24, kStatusColumn = 64;   // inside the blue status panel
constexpr int kMessageRow = 5, kMessageColumn = 31;  // direction of the film's move

enum class Next : uint8_t { Redraw, Chapter4Menu };

// Fixed texts, the status panel and the starting positions: once per entry.
// focusStep is deliberately left alone, so the first focusing of a visit
// first blackens the column the film left on the last step of an earlier one.
void Setup(Services& sv, Globals& g) {
  sv.SetScreenMode(12);
  sv.PrintAt(23, 1, TR("Déplacer l'objet avec la souris ou avec les flêches"));
  sv.PrintAt(25, 1, TR(".Zoomer avec la touche +  Elargir avec la touche -"));
  sv.PrintAt(28, 6, TR("Pour un nouveau choix , cliquez ou tapez une autre touche"));
  sv.FillBox(490, 350, 600, 396, 1);
  g.elemX = kInstrumentLensX;
  g.focus2X = 500;
  g.objX = 50;
  g.objY = 50;
  g.zoom.filmX = 532;
}

void DrawFilm(Services& sv, const Globals& g) { sv.FillBox(g.zoom.filmX, 280, g.zoom.filmX + 5, 120, 4); }

// The two rays that build the image (through the lens centre; parallel to the
// axis, then through F2) and the object and image bars over them.
void DrawRaysAndBars(Services& sv, const Globals& g) {
  sv.DrawLine(g.imageX, g.imageY, g.objX, g.objY, 7);
  sv.DrawLine(g.imageX, g.imageY, kInstrumentLensX, g.imageY, 7);
  sv.DrawLine(kInstrumentLensX, g.imageY, g.objX, g.objY, 7);
  sv.FillBox(g.objX, g.objY, g.objX + 3, kAxisY, 5);
  sv.FillBox(g.imageX, g.imageY, g.imageX + 3, kAxisY, 5);
}

// The objective, 220 pixels high at its centre column; a shorter focal
// length gives a thicker lens.
void DrawLens(Services& sv, Globals& g) {
  g.lensHalfWidth = LensHalfWidth(g.focus2X);
  DrawThickLens(sv, g.lensHalfWidth, 90, 310, 14);
}

// The diagram band above y = 311, redrawn from the clamped positions; the
// texts and panel below it stay.
void Redraw(Services& sv, Globals& g) {
  sv.FillBox(0, 0, 639, 310, 0);
  sv.DrawLine(0, kAxisY, 639, kAxisY, -1);
  sv.PrintAt(3, 17, TR("ZOOM et MISE au POINT AUTOMATIQUE"));
  g.focus2X = std::clamp<int16_t>(g.focus2X, 470, 518);
  g.objX = std::clamp<int16_t>(g.objX, 8, 120);
  g.focus1X = static_cast<int16_t>(800 - g.focus2X);
  const ImagePoint image = ObjectiveImage(g.objX, g.objY, g.focus2X, {g.imageX, g.imageY}, SlopeRatio::Single);
  g.imageX = image.x;
  g.imageY = image.y;
  DrawFilm(sv, g);
  sv.PrintAt(7, 62, TR("PELLICULE SENSIBLE"));
  // TRANSLATORS: max 6 columns (the object stays left of column 16)
  sv.PrintAt(15, Nearest(g.objX / 8.0), TR("OBJET"));
  DrawRaysAndBars(sv, g);
  DrawLens(sv, g);
  sv.DrawCircle(g.focus1X, kAxisY, 4, -1);
  sv.DrawCircle(g.focus2X, kAxisY, 4, -1);
  sv.PrintAt(14, Nearest(g.focus1X / 8.0 + 1.0), "F1"_cp);
  sv.PrintAt(12, Nearest(g.focus2X / 8.0), "F2"_cp);
  sv.PrintAt(19, 43, TR("    OBJECTIF"));
}

// Moves the film one pixel a second towards the image and stops on it.
void Focus(Services& sv, Globals& g) {
  for (;;) {
    if (g.zoom.focusStep == 1) sv.DrawLine(g.zoom.filmX - 1, 280, g.zoom.filmX - 1, 120, 0);
    if (g.zoom.focusStep == -1) sv.DrawLine(g.zoom.filmX + 6, 280, g.zoom.filmX + 6, 120, 0);
    const int16_t step = FilmStep(g.zoom.filmX, g.imageX);
    if (step == 0) {
      sv.PrintAt(kStatusRow, kStatusColumn, TR("IMAGE NETTE"));
      sv.PrintAt(kMessageRow, kMessageColumn, std::string(49, ' '));
      return;
    }
    g.zoom.focusStep = step;
    g.zoom.filmX = static_cast<int16_t>(g.zoom.filmX + step);
    sv.PrintAt(kStatusRow, kStatusColumn, TR("IMAGE FLOUE"));
    sv.PrintAt(kMessageRow, kMessageColumn, step < 0 ? TR("Diminution de la distance Objectif-Pellicule")
                                                     : TR("Augmentation de la distance Objectif-Pellicule"));
    sv.Pause(1);
    if (g.focus2X > 505) sv.PrintAt(19, 45, TR("    MACRO  "));
    DrawFilm(sv, g);
    DrawRaysAndBars(sv, g);
  }
}

// Polls until an input comes: the arrows and a left click move the object,
// "+" and "-" change the focal length, "1" ends the program, anything else
// goes back to the chapter 4 menu.
Next Input(Services& sv, Globals& g) {
  sv.MouseMoveTo(100, 280);
  for (;;) {
    sv.MouseShow();
    ReadKey(sv, g);
    if (g.keyLen == 2) {
      if (g.keyCode == "K") {
        g.objX = static_cast<int16_t>(g.objX - 100);
        return Next::Redraw;
      }
      if (g.keyCode == "M") {
        g.objX = static_cast<int16_t>(g.objX + 100);
        return Next::Redraw;
      }
    }
    sv.MouseRead(g.buttons, g.clickX, g.clickY);
    if (g.buttons == 1) {
      if (g.clickY < 280) sv.MouseMoveTo(g.clickX, 280);
      g.objX = g.clickX;
      return Next::Redraw;
    }
    if (g.keyLen == 0 && g.buttons == 0) continue;
    if (g.key == "1") sv.EndProgram();
    if (g.key == "-") {
      g.focus2X = static_cast<int16_t>(g.focus2X - 3);
      return Next::Redraw;
    }
    if (g.key == "+") {
      g.focus2X = static_cast<int16_t>(g.focus2X + 3);
      return Next::Redraw;
    }
    sv.MouseHide();
    return Next::Chapter4Menu;
  }
}

}  // namespace

void RedrawZoom(Services& sv, Globals& g) { Redraw(sv, g); }

ScreenId ZoomScreen(Services& sv, Globals& g) {
  Setup(sv, g);
  do {
    Redraw(sv, g);
    Focus(sv, g);
  } while (Input(sv, g) == Next::Redraw);
  return ScreenId::Chapter4Menu;
}

}  // namespace lumiere
