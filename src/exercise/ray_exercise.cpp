// The ray construction exercise: a converging lens, its foci and a red object;
// the learner draws rays with a pen (arrows, "*", "-", "+") and the program
// checks that rays of two colours meet at the image of the object's tip.
//
// The screen draws straight onto the screen and erases by drawing over: the
// pen remembers only the last validated segment (so "-" erases that one), and
// the check reads the framebuffer pixels of a small box around the image
// point. The list of validated segments (`g.exercise.validated`) is for the
// described screen alone; nothing drawn or checked reads it.
#include <bit>
#include <cstdint>
#include <limits>

#include "services/figures.h"
#include "services/globals.h"
#include "services/key_read.h"
#include "services/scene.h"
#include "services/screen_id.h"
#include "services/services.h"
#include "text/cp437_text.h"

namespace lumiere {

using scene::kAxisY;
using scene::kExerciseFocus1X;
using scene::kExerciseFocus2X;

namespace {

constexpr int16_t kTipX = 50, kTipY = 100;           // the object's tip, where the pen starts
constexpr int16_t kNewRayX = 50, kNewRayY = 102;     // where "+" starts the next ray
constexpr int16_t kPenMaxX = 638, kPenMaxY = 349;    // the pen's only limits
constexpr int16_t kPenStep = 4;
constexpr int kBoxLeft = 530, kBoxRight = 550, kBoxTop = 236, kBoxBottom = 244;
constexpr int kFirstCountedColour = 8, kLastCountedColour = 14;
constexpr int16_t kFirstRayColour = 9;

constexpr std::string_view kBlanks19 = "                   ";

// The colour a validated segment is drawn in. From 16 on every ray is white
// and no longer counts; capping here keeps that true however often "+" is
// typed (the display would otherwise take the colour's low 8 bits and turn
// ray 256 black and ray 264 into a counted colour again).
int RayDrawColour(int16_t rayColour) { return rayColour > 15 ? 15 : rayColour; }

// A pen move without a lower limit that still never wraps round.
int16_t Moved(int16_t value, int delta) {
  const int v = value + delta;
  if (v < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(v);
}

void ResetState(Globals& g) {
  g.objX = kTipX;
  g.objY = kTipY;
  g.exercise.tracing = 0;
  g.exercise.anchorX = kTipX;
  g.exercise.anchorY = kTipY;
  g.exercise.previousPenX = kTipX;
  g.exercise.previousPenY = kTipY;
  g.exercise.segmentStartX = g.exercise.segmentStartY = g.exercise.segmentStartSet = 0;
  g.exercise.segmentEndX = g.exercise.segmentEndY = g.exercise.segmentEndSet = 0;
  g.exercise.validated.clear();
  g.exercise.newRay = 0;
  g.exercise.rayColour = kFirstRayColour;
  g.exercise.foundColours = 0;
  g.exercise.coloursFound = 0;
}

void DrawScene(Services& sv) {
  sv.FillBox(200, 3, 358, 20, 3);
  sv.MoveCursor(1, 26);
  sv.PrintLine(TR("LENTILLE CONVERGENTE"));
  sv.MoveCursor(2, 5);
  sv.PrintLine(TR("Foyers F1 et F2"));
  sv.MoveCursor(19, 50);
  sv.PrintLine("\\/"_cp);
  sv.MoveCursor(6, 50);
  sv.PrintLine("/\\"_cp);
  sv.MoveCursor(14, 1);
  sv.PrintLine(TR("Axe de la lentille"));
  sv.FillBox(48, kAxisY, 52, 100, 12);
}

void DrawInstructions(Services& sv) {
  sv.SetTextColor(14);
  sv.MoveCursor(22, 1);
  sv.PrintLine(TR("Tapez + pour lancer un nouveau rayon lumineux . Pour annuler un tracé, tapez -"));
  sv.SetTextColor(15);
  sv.MoveCursor(23, 2);
  sv.PrintLine(TR("Utilisez les flêches pour tracer les rayons  vers la lentille et au delà"));
  sv.MoveCursor(24, 1);
  sv.PrintLine(TR("Tapez * au point de départ d'un rayon et à chaque changement de sa direction"));
  sv.MoveCursor(25, 1);
  sv.PrintLine(TR("Le tracé du rayon terminé, tapez * , il est alors validé et change de couleur"));
  sv.SetTextColor(12);
  sv.MoveCursor(27, 20);
  sv.PrintLine(TR("Débutez par les rayons du bas,ce sera mieux"));
  sv.SetTextColor(15);
  sv.MoveCursor(28, 8);
  sv.PrintLine(TR("Pour retour au MENU tapez une autre touche ou cliquez à droite"));
}

// Lens, axis and foci, redrawn on every pass because erasing a segment in
// colour 0 may cut through them.
void RedrawFixedElements(Services& sv) {
  sv.FillBox(398, 298, 402, 84, 15);
  sv.DrawLine(0, kAxisY, 639, kAxisY, 15);
  sv.DrawCircle(kExerciseFocus1X, kAxisY, 3, 15);
  sv.DrawCircle(kExerciseFocus2X, kAxisY, 3, 15);
  sv.MoveCursor(12, 62);
  sv.PrintLine("F2"_cp);
  sv.MoveCursor(12, 38);
  sv.PrintLine("F1"_cp);
}

void ShowStatus(Services& sv, const Globals& g) {
  if (g.exercise.tracing == 1) {
    sv.MoveCursor(2, 53);
    sv.PrintLine(TR("Tracé possible   * "));
    sv.MoveCursor(3, 53);
    sv.PrintLine(kBlanks19);
  } else {
    sv.MoveCursor(3, 53);
    sv.PrintLine(TR("Tracé impossible 0 "));
    sv.MoveCursor(2, 53);
    sv.PrintLine(kBlanks19);
  }
}

// The segment just closed, kept for the described screen.
void RecordValidated(Globals& g) {
  ExerciseState& ex = g.exercise;
  if (ex.validated.size() >= ExerciseState::kMaxValidatedSegments) ex.validated.erase(ex.validated.begin());
  ex.validated.push_back({ex.segmentStartX, ex.segmentStartY, ex.segmentEndX, ex.segmentEndY,
                          static_cast<int16_t>(RayDrawColour(ex.rayColour))});
}

bool LastSegmentKnown(const Globals& g) { return g.exercise.segmentStartSet != 0 && g.exercise.segmentEndSet != 0; }

// Adds every counted colour found in the check box to foundColours (bit
// c - 8 for colour c) and returns how many colours the set holds.
int16_t CheckImageBox(const Services& sv, Globals& g) {
  for (int y = kBoxTop; y <= kBoxBottom; ++y) {
    for (int x = kBoxLeft; x <= kBoxRight; ++x) {
      const int c = sv.GetPixel(x, y);
      if (c >= kFirstCountedColour && c <= kLastCountedColour)
        g.exercise.foundColours = static_cast<int16_t>(g.exercise.foundColours | (1 << (c - kFirstCountedColour)));
    }
  }
  g.exercise.coloursFound = static_cast<int16_t>(std::popcount(static_cast<uint16_t>(g.exercise.foundColours)));
  return g.exercise.coloursFound;
}

// The image and the congratulations; the panel leaves the pen at its corner.
void ShowSuccess(Services& sv, Globals& g) {
  for (int i = 0; i < 4; ++i) sv.Beep();
  sv.FillBox(539, kAxisY, 543, 240, 14);
  sv.Pause(1);
  DrawPanel(sv, g, 0, 330, 635, 475, PanelColours{.shadow = 8, .frame = 15, .outline = 0, .fill = 10}, 5);
  sv.MoveCursor(24, 19);
  sv.PrintLine(TR(" BRAVO , vous avez bien construit l'image "));
  sv.MoveCursor(28, 19);
  sv.PrintLine(TR(" Tapez une touche pour retourner au Menu  "));
}

void ProcessingStep(Services& sv, Globals& g);

// "-": drop the segment being traced, or erase the last validated one. A
// segment being traced has only its start recorded (segmentEnd, if set,
// belongs to an earlier segment), so there is no validated segment to erase:
// erasing that mixed pair would cut a line that was never drawn across the
// learner's rays. The rubber line on the screen stays.
void CancelSegment(Services& sv, Globals& g) {
  const bool segmentInProgress = g.exercise.tracing == 1;
  g.exercise.tracing = 0;
  g.objX = g.exercise.anchorX;
  g.objY = g.exercise.anchorY;
  if (!segmentInProgress && LastSegmentKnown(g)) {
    sv.DrawLine(g.exercise.segmentStartX, g.exercise.segmentStartY, g.exercise.segmentEndX, g.exercise.segmentEndY, 0);
    if (!g.exercise.validated.empty()) g.exercise.validated.pop_back();
  }
  g.exercise.segmentStartSet = 0;
  g.exercise.segmentEndSet = 0;
}

// "+": the next ray starts at (50, 102) in the next colour, then the check.
void NewRayAndCheck(Services& sv, Globals& g) {
  g.exercise.newRay = 1;
  g.exercise.anchorX = g.objX = kNewRayX;
  g.exercise.anchorY = g.objY = kNewRayY;
  if (g.exercise.rayColour < std::numeric_limits<int16_t>::max()) ++g.exercise.rayColour;
  if (CheckImageBox(sv, g) > 1) {
    ShowSuccess(sv, g);
    return;
  }
  g.exercise.coloursFound = 0;
  // As if "*" had been typed at (50, 102): starts the new ray there, or,
  // when a segment was being traced, closes it there in the new colour.
  g.key.assign(1, '*');
  ProcessingStep(sv, g);
}

// One step of the exercise on the current key; its sub-steps run in this
// order, and later ones see what earlier ones changed.
void ProcessingStep(Services& sv, Globals& g) {
  if (g.objX > kPenMaxX) g.objX = kPenMaxX;
  if (g.objY > kPenMaxY) g.objY = kPenMaxY;

  bool segmentStarted = false;
  if (g.exercise.tracing == 0 && g.key == "*") {
    g.key.clear();
    g.exercise.tracing = 1;
    g.exercise.anchorX = g.exercise.segmentStartX = g.objX;
    g.exercise.anchorY = g.exercise.segmentStartY = g.objY;
    g.exercise.segmentStartSet = 1;
    segmentStarted = true;
  }
  if (g.exercise.tracing == 1 && g.key == "*") {
    g.key.clear();
    g.exercise.tracing = 0;
    g.exercise.segmentEndX = g.objX;
    g.exercise.segmentEndY = g.objY;
    g.exercise.segmentEndSet = 1;
    RecordValidated(g);
  }

  ShowStatus(sv, g);

  // A segment just closed takes the ray's colour over its white rubber line.
  if (g.exercise.tracing == 0 && LastSegmentKnown(g))
    sv.DrawLine(g.exercise.segmentStartX, g.exercise.segmentStartY, g.exercise.segmentEndX, g.exercise.segmentEndY,
                RayDrawColour(g.exercise.rayColour));

  // The rubber line. Nothing is erased when the segment has just started:
  // previousPen then still holds a point of the previous segment, and erasing
  // from there would cut the end of the segment just validated.
  if (g.exercise.tracing == 1) {
    if (g.exercise.newRay != 1) {
      if (!segmentStarted) sv.DrawLine(g.exercise.anchorX, g.exercise.anchorY, g.exercise.previousPenX, g.exercise.previousPenY, 0);
    } else {
      g.exercise.newRay = 0;
    }
    sv.DrawLine(g.exercise.anchorX, g.exercise.anchorY, g.objX, g.objY, 15);
  }

  if (g.key == "-") CancelSegment(sv, g);
  if (g.key == "+") NewRayAndCheck(sv, g);
}

void Entry(Services& sv, Globals& g) {
  sv.SetScreenMode(12);
  sv.ClearScreen();
  ResetState(g);
  DrawScene(sv);
  DrawPanel(sv, g, 405, 8, 580, 55, PanelColours{.shadow = 8, .frame = 15, .outline = 0, .fill = 11}, 5);
  DrawInstructions(sv);
  g.objX = g.exercise.anchorX = kTipX;
  g.objY = g.exercise.anchorY = kTipY;
  g.keyLen = 0;
  // The key that chose this exercise in the main menu has done its work: a
  // "*" or "+" typed there (which repeats the last choice) must not start a
  // ray here. This first step only shows the status.
  g.key.clear();
  ProcessingStep(sv, g);
}

bool IsExerciseKey(const std::string& key) { return key == "*" || key == "-" || key == "+"; }

// Returns true when the exercise is to be left.
bool ExitTest(Services& sv, Globals& g) {
  while (g.keyLen == 1 || g.buttons == 2) {
    if (g.buttons == 2 || !IsExerciseKey(g.key)) return true;
    g.keyLen = 0;
    ProcessingStep(sv, g);
  }
  return false;
}

void MovePen(Globals& g) {
  g.exercise.previousPenX = g.objX;
  g.exercise.previousPenY = g.objY;
  switch (g.keyCode[0]) {
    case 'K': g.objX = Moved(g.objX, -kPenStep); break;
    case 'M': g.objX = Moved(g.objX, kPenStep); break;
    case 'H': g.objY = Moved(g.objY, -kPenStep); break;
    case 'P': g.objY = Moved(g.objY, kPenStep); break;
    default: break;
  }
}

// One pass of the main loop; returns true when the exercise is to be left.
bool MainLoopPass(Services& sv, Globals& g) {
  RedrawFixedElements(sv);
  ReadKey(sv, g);
  if (g.keyLen == 2 && g.exercise.tracing == 1) {
    MovePen(g);
    ProcessingStep(sv, g);
    return ExitTest(sv, g);
  }
  sv.MouseRead(g.buttons, g.clickX, g.clickY);
  if (g.buttons == 2 || g.key == "1") return true;
  return ExitTest(sv, g);
}

}  // namespace

ScreenId RayExercise(Services& sv, Globals& g) {
  Entry(sv, g);
  while (!MainLoopPass(sv, g)) {
  }
  return ScreenId::MainMenu;
}

}  // namespace lumiere
