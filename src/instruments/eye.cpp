// The eye: a picture of the eye, then a menu of four cases (normal, myopic, hypermetropic,
// presbyopic); the crystalline lens changes its focal length pass by pass to bring the image onto the retina.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "instruments/eye_screen.h"
#include "instruments/instrument_optics.h"
#include "instruments/lens_figure.h"
#include "instruments/screens.h"
#include "services/figures.h"
#include "services/key_read.h"
#include "services/numbers.h"
#include "services/picture.h"
#include "services/scene.h"
#include "text/cp437_text.h"

namespace lumiere {

using scene::kAxisY;
using scene::kInstrumentLensX;

namespace {

constexpr PanelColours kPanel{.shadow = 8, .frame = 15, .outline = 0, .fill = 14};
constexpr int kPanelShadow = 5;
constexpr int16_t kMenuEntry = 5;  // the sub-menu's last panel: back to the chapter 4 menu
constexpr int kMaxExtraPasses = 30;  // a series ends after the pass whose count exceeds this

// Accommodation range of each case: an image the range cannot bring onto
// the retina stays in front of it or behind it.
struct EyeCase {
  int16_t focusMin, focusMax, lensDrawLimit;
  std::string_view advice;  // row 26, column 14; empty for the normal eye
};

constexpr std::array<EyeCase, 5> kCases{{
    {0, 0, 500, ""},  // index 0: no case
    {470, 515, 500, ""},
    {470, 490, 500, TR("Diminuer la convergence avec une lentille divergente")},
    {500, 515, 520, TR("Augmenter la convergence avec une lentille convergente")},
    {495, 496, 500, TR("Utiliser des doubles foyers pour la mise au point")},
}};

constexpr std::array<std::string_view, 6> kLabels{
    "", TR("   NORMAL     "), TR("    MYOPE     "), TR(" HYPERMETROPE "), TR("  PRESBYTE    "), TR("    MENU      ")};

// The numeric value of a key string as the sub-menu reads it: a digit gives
// its value; every other key (letters, signs, blanks, extended keys that
// start with NUL) has no leading digit and gives 0.
int16_t KeyValue(std::string_view key) {
  if (key.empty() || key[0] < '0' || key[0] > '9') return 0;
  return static_cast<int16_t>(key[0] - '0');
}

// The sub-menu entry whose panel band holds y strictly, 0 for none.
int16_t PanelAt(int16_t y) {
  for (int16_t i = 1; i <= kMenuEntry; ++i) {
    if (y > 96 * i - 80 && y < 96 * i - 33) return i;
  }
  return 0;
}

// The picture of the eye stays until a key or a mouse button.
void ShowEyePicture(Services& sv, Globals& g) {
  sv.SetScreenMode(12);
  sv.MouseHide();
  g.pictureFile = "oeil.gif"_cp;
  ShowPicture(sv, g);
  g.buttons = 0;
  g.key.clear();
  PollUntilKeyOrButton(sv, g, g.clickX, g.clickY);
  g.key.clear();
  g.buttons = 0;
  sv.MouseHide();
}

void DrawSubMenu(Services& sv, Globals& g) {
  sv.ClearScreen();
  for (size_t i = 1; i < kLabels.size(); ++i) g.eye.eyeLabels[i] = std::string(kLabels[i]);
  for (int i = 1; i <= kMenuEntry; ++i) {
    DrawPanel(sv, g, 40, 96 * i - 80, 280, 96 * i - 33, kPanel, kPanelShadow);
    sv.PrintAt(6 * i - 3, 10, g.eye.eyeLabels[i]);
    sv.MoveCursor(6 * i - 3, 27);
    sv.PrintText(" ");
    sv.PrintNumber(i, NewLine::No);
    sv.PrintLine(" ");
  }
  sv.PrintAt(10, 48, TR("Cliquez sur la touche"));
  sv.PrintAt(12, 50, TR("qui vous interesse"));
  sv.PrintAt(14, 50, TR("ou tapez son numero"));
}

// Waits for a case: any button on a panel band or a digit key; a key with a
// digit overrides a click of the same poll. A key whose value is 0 (a letter,
// "0", an arrow) names no case, so it is passed over and the menu keeps
// waiting. Returns false for the MENU entry and the digits 5 to 9.
bool ChooseCase(Services& sv, Globals& g) {
  DrawSubMenu(sv, g);
  sv.MouseMoveTo(400, 10);
  g.buttons = 0;
  g.eye.eyeChoice = 0;
  g.key.clear();
  for (;;) {
    sv.MouseShow();
    g.key = sv.PollKey();
    sv.MouseRead(g.buttons, g.clickX, g.clickY);
    g.eye.eyeChoice = EyeMenuChoice(g.key, g.buttons, g.clickY);
    if (g.eye.eyeChoice == 0) g.key.clear();  // a key of value 0 is passed over
    if (g.eye.eyeChoice > 0) break;
  }
  sv.MouseHide();
  // A panel chosen by a click: let the button come up first, or the input
  // after a series that is sharp at once would take the same press as a
  // click on the diagram and move the object to the panel's x.
  while (g.key.empty() && g.buttons != 0) sv.MouseRead(g.buttons, g.clickX, g.clickY);
  g.buttons = 0;
  if (g.eye.eyeChoice >= kMenuEntry) return false;
  g.key.clear();
  sv.ClearScreen();
  return true;
}

void SetUpCase(Services& sv, Globals& g) {
  const EyeCase& eye = kCases[static_cast<size_t>(g.eye.eyeChoice)];
  DrawPanel(sv, g, 100, 16, 300, 63, kPanel, kPanelShadow);
  sv.PrintAt(3, 19, g.eye.eyeLabels[static_cast<size_t>(g.eye.eyeChoice)]);
  g.eye.passCount = 0;
  if (!eye.advice.empty()) sv.PrintAt(26, 14, eye.advice);
  sv.PrintAt(5, 50, TR("L'ACCOMODATION se fait"));
  sv.PrintAt(27, 10, TR("Pour un nouveau choix , cliquez à droite ou tapez une touche"));
  g.elemX = kInstrumentLensX;
  g.objX = 50;
  g.objY = 100;
  g.eye.lensDrawLimit = eye.lensDrawLimit;
  g.eye.focusMin = eye.focusMin;
  g.eye.focusMax = eye.focusMax;
  // focus2X is not set here: the first pass starts from the value the last
  // screen or series left (500 after the zoom, 450 after a lens screen, 0 at
  // the start of the run), clamped to the case's range.
}

// Fixed parts of the figure: axis, centre bar of the crystalline lens,
// retina and the row of V marks beside it.
void DrawEyeFrame(Services& sv) {
  sv.FillBox(0, 90, 639, 400, 0);
  sv.FillBox(0, 0, 95, 90, 0);
  sv.DrawLine(0, kAxisY, 639, kAxisY, 15);
  sv.FillBox(398, 270, 402, 130, 15);
  sv.FillBox(532, 270, 536, 124, 3);
  for (int row = 9; row <= 17; ++row) sv.PrintAt(row, 68, "V");
  sv.PrintAt(19, 46, TR("CRISTALLIN"));
  sv.PrintAt(19, 65, TR("RETINE"));
}

// A tense lens (short focal length) is drawn thick; a relaxed one, from
// lensDrawLimit on, by its centre bar alone.
void DrawCrystalline(Services& sv, Globals& g) {
  g.lensHalfWidth = LensHalfWidth(g.focus2X);
  if (g.focus2X >= g.eye.lensDrawLimit) return;
  DrawThickLens(sv, g.lensHalfWidth, 124, 276, 15);
}

// One accommodation pass: draws the eye for the current focal length and
// moves the focal point one pixel towards sharpness. True when the series
// ends: the image is on the retina or the pass limit is reached.
bool Pass(Services& sv, Globals& g) {
  DrawEyeFrame(sv);
  // focus2X as an earlier screen (zoom, lens), series or pass left it.
  if (g.focus2X < g.eye.focusMin) g.focus2X = g.eye.focusMin;
  if (g.focus2X > g.eye.focusMax) g.focus2X = g.eye.focusMax;
  g.objX = std::clamp<int16_t>(g.objX, 4, 120);
  g.focus1X = static_cast<int16_t>(800 - g.focus2X);
  g.key.clear();
  const ImagePoint image = ObjectiveImage(g.objX, g.objY, g.focus2X, {g.imageX, g.imageY}, SlopeRatio::Double);
  g.imageX = image.x;
  g.imageY = image.y;
  DrawCrystalline(sv, g);
  sv.DrawCircle(g.focus1X, kAxisY, 4, -1);
  sv.DrawCircle(g.focus2X, kAxisY, 4, -1);
  sv.PrintAt(14, Nearest(g.focus1X / 8.0 + 1.0), "F1");
  sv.PrintAt(12, Nearest(g.focus2X / 8.0), "F2");
  sv.PrintAt(21, 64, TR("Image nette"));
  sv.PrintAt(21, 1, std::string(40, ' '));
  const int16_t step = AccommodationStep(g.imageX);
  g.focus2X = static_cast<int16_t>(g.focus2X + step);
  if (step > 0) {
    sv.PrintAt(21, 59, TR("Image devant la rétine"));
    sv.PrintAt(21, 1, TR("Le cristallin s'étire et devient moins convergent"));
  }
  if (step < 0) {
    sv.PrintAt(21, 57, TR("Image derrière la rétine"));
    sv.PrintAt(21, 1, TR("Le cristallin se contracte et devient plus convergent"));
  }
  sv.DrawLine(g.imageX, g.imageY, g.objX, g.objY, -1);
  sv.DrawLine(g.imageX, g.imageY, kInstrumentLensX, g.imageY, -1);
  sv.DrawLine(kInstrumentLensX, g.imageY, g.objX, g.objY, -1);
  sv.FillBox(g.objX, g.objY, g.objX + 4, kAxisY, 9);
  sv.FillBox(g.imageX, g.imageY, g.imageX + 3, kAxisY, 10);
  return g.eye.passCount > kMaxExtraPasses || OnRetina(g.imageX);
}

void RunPasses(Services& sv, Globals& g) {
  while (!Pass(sv, g)) {
    sv.StepDelay(kEyePassDelayUs);
    ++g.eye.passCount;
  }
}

enum class AfterInput : uint8_t { Passes, SubMenu };

// Waits for the learner: the arrows (100 pixels) and a left click move the
// object and start new passes; a one-character key or a right click goes
// back to the sub-menu.
AfterInput Input(Services& sv, Globals& g) {
  sv.PrintAt(2, 46, TR("Déplacez l'objet avec la souris"));
  sv.PrintAt(3, 46, TR("   ou avec les flêches"));
  sv.PrintAt(5, 50, std::string(29, ' '));
  g.eye.passCount = 0;
  for (;;) {
    sv.MouseShow();
    ReadKey(sv, g);
    if (g.keyLen == 2) {
      if (g.keyCode == "K") g.objX = static_cast<int16_t>(g.objX - 100);
      if (g.keyCode == "M") g.objX = static_cast<int16_t>(g.objX + 100);
    }
    sv.MouseRead(g.buttons, g.clickX, g.clickY);
    if (g.buttons == 1) {
      g.objX = g.clickX;
      sv.Pause(1);
    }
    if (g.keyLen != 0 || g.buttons != 0) break;
  }
  sv.MouseHide();
  if (g.keyLen == 1 || g.buttons == 2) {
    g.buttons = 0;
    g.keyLen = 0;
    sv.Pause(1);
    return AfterInput::SubMenu;
  }
  sv.StepDelay(kEyePassDelayUs);
  ++g.eye.passCount;
  return AfterInput::Passes;
}

}  // namespace

bool EyePass(Services& sv, Globals& g) { return Pass(sv, g); }

int16_t EyeMenuChoice(std::string_view key, int16_t buttons, int16_t pointerY) {
  if (KeyValue(key) > 0) return KeyValue(key);
  return buttons > 0 ? PanelAt(pointerY) : 0;
}

ScreenId EyeScreen(Services& sv, Globals& g) {
  ShowEyePicture(sv, g);
  while (ChooseCase(sv, g)) {
    SetUpCase(sv, g);
    do {
      RunPasses(sv, g);
    } while (Input(sv, g) == AfterInput::Passes);
  }
  return ScreenId::Chapter4Menu;
}

}  // namespace lumiere
