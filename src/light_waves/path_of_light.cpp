// A ray sweeps over a glass block, reflected, refracted, reflected again, with
// its angle of incidence; then five colours bend more for violet than red.
#include "light_waves/path_of_light.h"

#include <string>
#include <string_view>

#include "services/globals.h"
#include "services/screen_id.h"
#include "services/services.h"
#include "text/cp437_text.h"
#include "services/figures.h"
#include "services/key_read.h"
#include "services/numbers.h"

namespace lumiere {

// Runs two screens in turn, each a still picture drawn once plus an animation that repeats while
// the learner types "+". The two formulas at the top turn the position of the ray's upper end into
// an angle to print and a horizontal run to draw. On the first screen, movement comes from drawing
// a ray and then a background-coloured one a few pixels behind it, so what is already on the
// screen is the state each phase hands to the next. The colour table in the globals has to be
// filled before the second animation reads it.
int16_t IncidenceAngleShown(int phase, int16_t x) {
  switch (phase) {
    case 1:
      return static_cast<int16_t>(70 - Floor(static_cast<double>(x) / 10.0));
    case 2:
      // 300 x 0.32f is just under 96, so Floor gives 95 and x = 500 shows -45, the value phase 3
      // opens with.
      return static_cast<int16_t>(50 - Floor(static_cast<double>(x - 200) * F(0.32f)));
    default:
      return static_cast<int16_t>(-45 - Floor(static_cast<double>(x - 500) * F(0.15f)));
  }
}

// The sign is kept, so a ray coming from the right runs to the left; 150 x 0.45f is just under
// 67.5 and gives 67.
int16_t RefractedRun(int16_t incidentRun) { return Nearest(static_cast<double>(incidentRun) * F(0.45f)); }

namespace {

// One animation step of screen A: 503 steps of 8 ms make a sweep of about 4 s.
constexpr int64_t kStepDelayUs = 8'000;

const std::string kBlankLine(60, ' ');

void Panel(Services& sv, Globals& g, int left, int top, int right, int bottom, int fill) {
  DrawPanel(sv, g, left, top, right, bottom, PanelColours{.shadow = 8, .frame = 15, .outline = 0, .fill = fill}, 5);
}

void ShowAngle(Services& sv, int16_t angle) {
  sv.MoveCursor(16, 6);
  sv.PrintNumber(angle, NewLine::Yes);
}

// Leaves row 25 alone, so a caller coming from the refraction phase must clear that row itself.
void ReflectionMessage(Services& sv) {
  sv.PrintAt(16, 21, TR(" Rayon incident "));
  sv.PrintAt(16, 55, TR(" Rayon réfléchi "));
  sv.PrintAt(21, 7, kBlankLine);
  sv.PrintAt(22, 7, TR("   ANGLE d'INCIDENCE  GRAND  , il y a REFLECTION TOTALE     "));
  sv.PrintAt(23, 7, kBlankLine);
}

void DrawScreenA(Services& sv, Globals& g) {
  sv.SetScreenMode(12);
  sv.ResetPalette();
  sv.ClearScreen();
  sv.PrintAt(2, 19, TR("LE TRAJET DE LA LUMIERE EST INDEPENDANT DE SON SENS"));
  Panel(sv, g, 10, 300, 570, 460, 11);
  Panel(sv, g, 10, 176, 110, 272, 14);
  sv.PrintAt(13, 4, TR("Angle d' "));
  sv.PrintAt(14, 4, TR("incidence"));
  sv.PrintAt(16, 6, " 60 "_cp);
  DrawThickRay(sv, 100, 68, 350, 168, 14, 4);
  DrawThickRay(sv, 600, 68, 350, 168, 14, 4);
  sv.FillBox(150, 173, 570, 274, 7);
  ReflectionMessage(sv);
  sv.PrintAt(28, 5, TR(" TAPEZ + POUR RECOMMENCER . CLIQUEZ ou TAPEZ RETURN POUR LA SUITE"));
}

// Phases 1 and 3: the incident ray and its mirror image about the normal,
// each followed by a black trail that wipes its previous position.
void ReflectionStep(Services& sv, int phase, int16_t x) {
  const bool fromLeft = phase == 1;
  ShowAngle(sv, IncidenceAngleShown(phase, x));
  DrawThickRay(sv, x, 68, 350, 168, 14, 4);
  if (fromLeft) {
    // The ray moves right, so its trail lies to the left: at x = 150 it starts at 142.
    DrawThickRay(sv, x - 8, 68, 342, 168, 0, 2);
  } else {
    DrawThickRay(sv, x - 6, 68, 344, 168, 0, 2);
  }
  // Mirrored about x = 350: an incident ray at 150 has its reflection at 550, which moves left and
  // so trails on its right.
  DrawThickRay(sv, 700 - x, 68, 350, 168, 14, 4);
  if (fromLeft) {
    DrawThickRay(sv, 704 - x, 68, 354, 168, 0, 3);
  } else {
    DrawThickRay(sv, 708 - x, 68, 358, 168, 0, 2);
  }
  sv.FillBox(150, 65, 630, 72, 0);
  sv.StepDelay(kStepDelayUs);
}

void RefractionStep(Services& sv, int16_t x) {
  ShowAngle(sv, IncidenceAngleShown(2, x));
  DrawThickRay(sv, x, 68, 350, 168, 14, 4);
  DrawThickRay(sv, x - 6, 68, 344, 168, 0, 4);
  // Positive left of the normal, zero at x = 350, then negative: the ray's foot goes from 415 at x
  // = 200 to 281 at x = 500.
  const int16_t refractRun = RefractedRun(static_cast<int16_t>(350 - x));
  DrawThickRay(sv, 348, 168, 348 + refractRun, 268, 6, 4);
  // The trail uses colour 7, the fill of the block, since black would scar the glass.
  DrawThickRay(sv, 354, 168, 354 + refractRun, 270, 7, 4);
  sv.FillBox(150, 65, 630, 72, 0);
  sv.StepDelay(kStepDelayUs);
}

void AnimateScreenA(Services& sv) {
  DrawThickRay(sv, 92, 68, 342, 168, 0, 2);
  DrawThickRay(sv, 604, 68, 354, 168, 0, 3);
  sv.FillBox(40, 380, 560, 410, 11);
  for (int16_t x = 100; x <= 200; ++x) ReflectionStep(sv, 1, x);

  // Removes the reflected ray, whose upper end stands at 700 - 200 = 500 when phase 1 stops.
  sv.FillBox(354, 64, 514, 172, 0);
  sv.PrintAt(16, 21, TR(" Rayon incident "));
  sv.PrintAt(16, 55, TR(" Rayon réfracté "));
  sv.PrintAt(21, 7, kBlankLine);
  sv.PrintAt(22, 7, TR(" ANGLE d'INCIDENCE  PETIT , le RAYON LUMINEUX  est REFRACTE "));
  sv.PrintAt(23, 7, kBlankLine);
  sv.PrintAt(25, 7, TR("   LA DEVIATION DEPEND DE L'INDICE DE REFRACTION DU MILIEU  "));
  for (int16_t x = 200; x <= 500; ++x) RefractionStep(sv, x);

  // Clears the deviation text on row 25 and then the refracted ray in the block, neither of which
  // the reflection steps would overwrite.
  sv.FillBox(40, 380, 560, 410, 11);
  sv.FillBox(150, 173, 570, 274, 7);
  ReflectionMessage(sv);
  for (int16_t x = 500; x <= 600; ++x) ReflectionStep(sv, 3, x);
}

void DrawScreenB(Services& sv, Globals& g) {
  sv.ClearScreen();
  sv.SetScreenMode(12);
  sv.PrintAt(2, 10, TR("LA DEVIATION DE LA LUMIERE EST PLUS GRANDE POUR LE VIOLET QUE POUR LE ROUGE"));
  Panel(sv, g, 10, 300, 570, 460, 11);
  Panel(sv, g, 10, 170, 110, 272, 15);
  sv.PrintAt(13, 4, TR("Couleur"));
  sv.FillBox(150, 170, 570, 276, 7);
  sv.PrintAt(28, 5, TR(" TAPEZ + POUR RECOMMENCER . CLIQUEZ ou TAPEZ RETURN POUR LE MENU1  "));
}

void ShowColour(Services& sv, int colour, int step) {
  sv.FillBox(150, 170, 570, 276, 7);
  sv.FillBox(150, 65, 630, 168, 0);
  sv.PrintAt(9, 21, TR(" Rayon incident "));
  sv.PrintAt(14, 55, TR(" Rayon réfracté "));
  sv.FillBox(38, 240, 72, 255, colour);
  DrawThickRay(sv, 200, 68, 350, 168, colour, 10);
  // The incident ray is the same for each colour; only step shortens the run. Step 15 gives 135 x
  // 0.45f, rounded to 61, and step 75 gives 34, so the last colour ends nearest the normal.
  const int16_t refractRun = RefractedRun(static_cast<int16_t>(150 - step));
  DrawThickRay(sv, 352, 168, 352 + refractRun, 268, colour, 8);
  // Drawn after the ray to cut off whatever passes y = 270.
  sv.FillBox(150, 270, 630, 280, 0);
  sv.Pause(1);
}

void SweepColours(Services& sv, const Globals& g) {
  for (int pass = 1; pass <= 2; ++pass) {
    sv.FillBox(40, 380, 560, 410, 11);
    sv.FillBox(150, 65, 630, 72, 0);
    sv.PrintAt(21, 7, kBlankLine);
    sv.PrintAt(24, 7, TR("             ET DE LA COULEUR DU RAYON LUMINEUX              "));
    sv.PrintAt(23, 7, kBlankLine);
    sv.PrintAt(22, 7, TR("   LA DEVIATION DEPEND DE L'INDICE DE REFRACTION DU MILIEU  "));
    sv.PrintAt(25, 7, kBlankLine);
    // Starts at 1, so entry 0 of the table is not used.
    for (int i = 1; i <= 5; ++i) ShowColour(sv, g.pathOfLight.dispersionColours[static_cast<size_t>(i)], 15 * i);
    sv.Pause(1);
  }
}

// Mouse first, then keyboard, until a button or a key; true for "+".
bool WaitForReplay(Services& sv, Globals& g) {
  PollUntilKeyOrButton(sv, g, g.mouseX, g.mouseY, PollOrder::MouseFirst);
  return g.key == "+";
}

}  // namespace

ScreenId PathOfLightScreen(Services& sv, Globals& g) {
  // The order sets the bending: a later entry gets a larger step in SweepColours.
  g.pathOfLight.dispersionColours = {0, 4, 14, 2, 1, 5};  // red, yellow, green, blue, magenta
  DrawScreenA(sv, g);
  // A replay does not redraw the still picture, so the animation must restore the labels and
  // messages it changes.
  do {
    AnimateScreenA(sv);
  } while (WaitForReplay(sv, g));
  DrawScreenB(sv, g);
  do {
    SweepColours(sv, g);
  } while (WaitForReplay(sv, g));
  return ScreenId::Chapter1Menu;
}

}  // namespace lumiere
