// The zoom screen: where the objective forms the image, the film creeping to it one pixel a
// second, the clamps, the labels' columns and the ways out.
#include <string>

#include "test_support.h"

namespace lumiere {
namespace {

using testing::PixelOf;
using testing::RunScreen;
using testing::TextAt;

int JsonInt(const std::string& json, const std::string& name) {
  const size_t at = json.find("\"" + name + "\": ");
  EXPECT_NE(at, std::string::npos) << name;
  return at == std::string::npos ? 0 : std::stoi(json.substr(at + name.size() + 4));
}

// Keys are queued at the start; each is taken once the focusing before it has
// ended. The last capture comes long after every film move.
std::string KeysThenState(const std::string& keys) {
  std::string script;
  for (const char c : keys) {
    script += c == '<' ? "key Left\n" : c == '>' ? "key Right\n" : std::string("key ") + c + "\n";
  }
  return script + "wait 600000\nstate end\ntext end\n";
}

TEST(Zoom, FirstEntryMovesTheFilmEightStepsOntoTheImage) {
  const HeadlessResult r = RunScreen(ScreenId::ZoomScreen,
                                     "wait 500\nstate first\nwait 7499\nstate last\nwait 501\nstate sharp\n");
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 3u);
  const Capture& first = r.captures[0];
  const Capture& last = r.captures[1];  // 7999 ms: eighth step made, its second not over
  const Capture& sharp = r.captures[2];

  EXPECT_EQ(first.globals.imageX, 540);
  EXPECT_EQ(first.globals.imageY, 260);
  EXPECT_EQ(first.globals.zoom.filmX, 533);
  EXPECT_EQ(first.globals.zoom.focusStep, 1);
  EXPECT_EQ(TextAt(first.text, 5, 31, 46), "Augmentation de la distance Objectif-Pellicule");
  EXPECT_EQ(TextAt(first.text, 24, 64, 11), "IMAGE FLOUE");

  EXPECT_EQ(last.globals.zoom.filmX, 540);
  EXPECT_EQ(TextAt(last.text, 24, 64, 11), "IMAGE FLOUE");

  EXPECT_EQ(sharp.globals.zoom.filmX, 540);
  EXPECT_EQ(TextAt(sharp.text, 24, 64, 11), "IMAGE NETTE");
  EXPECT_EQ(TextAt(sharp.text, 5, 31, 49), std::string(49, ' '));
  EXPECT_EQ(TextAt(sharp.text, 3, 17, 33), "ZOOM et MISE au POINT AUTOMATIQUE");
  EXPECT_EQ(TextAt(sharp.text, 19, 43, 12), "    OBJECTIF");  // focus2X 500: no MACRO
  EXPECT_EQ(TextAt(sharp.text, 15, 6, 5), "OBJET");           // 50 / 8 = 6.25
  EXPECT_EQ(TextAt(sharp.text, 12, 62, 2), "F2");             // 62.5 to even
  EXPECT_EQ(TextAt(sharp.text, 14, 38, 2), "F1");             // 300 / 8 + 1 = 38.5 to even
  EXPECT_EQ(TextAt(sharp.text, 23, 1, 20), "Déplacer l'objet ave");
  EXPECT_EQ(TextAt(sharp.text, 28, 6, 21), "Pour un nouveau choix");
  EXPECT_EQ(JsonInt(sharp.state, "pointerX"), 100);
  EXPECT_EQ(JsonInt(sharp.state, "pointerY"), 280);

  const Frame& f = sharp.frame;
  EXPECT_EQ(PixelOf(f, 540, 150), 4);  // film at 540..545
  EXPECT_EQ(PixelOf(f, 545, 150), 4);
  EXPECT_EQ(PixelOf(f, 536, 150), 0);  // the columns it left are black again
  EXPECT_EQ(PixelOf(f, 536, 200), 0);  // axis pixel included
  EXPECT_EQ(PixelOf(f, 531, 200), 15);
  EXPECT_EQ(PixelOf(f, 541, 230), 5);  // image bar 540..543 from 260 up to the axis
  EXPECT_EQ(PixelOf(f, 52, 100), 5);   // object bar
  EXPECT_EQ(PixelOf(f, 500, 350), 1);  // status panel
  EXPECT_EQ(PixelOf(f, 407, 104), 14);  // lens half width 7: column 407 spans 104..296
  EXPECT_EQ(PixelOf(f, 407, 103), 0);
  EXPECT_EQ(PixelOf(f, 408, 150), 0);
  // The ray through the lens centre ends at the object tip: nothing prolongs it leftwards.
  EXPECT_EQ(PixelOf(f, 20, 37), 0);
  EXPECT_EQ(PixelOf(f, 30, 41), 0);
}

TEST(Zoom, ImagesAtTheLimitsOfObjectAndFocalLength) {
  struct Case {
    const char* keys;
    int16_t objX, focus2X, imageX, imageY, lensHalfWidth;
    int f1Column, f2Column, objetColumn;
  };
  const Case cases[] = {
      {"<", 8, 500, 534, 251, 7, 38, 62, 1},        // 50 - 100 clamped to 8
      {">", 120, 500, 555, 283, 7, 38, 62, 15},     // 150 clamped to 120
      {"-----------<", 8, 470, 485, 233, 15, 42, 59, 1},  // "-" stops at 470; 17 capped to 15
      {"++++++>", 120, 518, 604, 309, 1, 36, 65, 15},
      {"+++++++", 50, 518, 578, 276, 1, 36, 65, 6},  // a seventh "+" gives 521, clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const HeadlessResult r = RunScreen(ScreenId::ZoomScreen, KeysThenState(c.keys));
    ASSERT_EQ(r.status, 0) << r.error;
    ASSERT_EQ(r.captures.size(), 2u);
    const Capture& end = r.captures[0];
    EXPECT_EQ(end.screen, ScreenId::ZoomScreen);
    EXPECT_EQ(end.globals.objX, c.objX);
    EXPECT_EQ(end.globals.focus2X, c.focus2X);
    EXPECT_EQ(end.globals.focus1X, 800 - c.focus2X);
    EXPECT_EQ(end.globals.imageX, c.imageX);
    EXPECT_EQ(end.globals.imageY, c.imageY);
    EXPECT_EQ(end.globals.zoom.filmX, end.globals.imageX);
    EXPECT_EQ(end.globals.lensHalfWidth, c.lensHalfWidth);
    EXPECT_EQ(PixelOf(end.frame, 400 + c.lensHalfWidth, 200 - 10), 14);
    EXPECT_EQ(PixelOf(end.frame, 400 - c.lensHalfWidth - 1, 140), 0);
    // The rays redrawn at each film step may cross the digit's cell; the letter fixes the column.
    EXPECT_EQ(TextAt(r.captures[1].text, 14, c.f1Column, 1), "F");
    EXPECT_EQ(TextAt(r.captures[1].text, 12, c.f2Column, 1), "F");
    EXPECT_EQ(TextAt(r.captures[1].text, 15, c.objetColumn, 5), "OBJET");
    EXPECT_EQ(TextAt(r.captures[1].text, 24, 64, 11), "IMAGE NETTE");
  }
}

TEST(Zoom, MacroShowsOnlyOnceTheFilmHasMoved) {
  // Two "+" (506): the film moves, MACRO replaces OBJECTIF from the first step on.
  HeadlessResult r = RunScreen(ScreenId::ZoomScreen, "wait 9000\nkey +\nkey +\nwait 30000\nwait 1500\ntext t\n");
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(r.finalGlobals.focus2X, 506);
  EXPECT_EQ(TextAt(r.captures[0].text, 19, 43, 12), "      MACRO ");
  // A seventh "+" is clamped back to 518: the image already lies on the film,
  // no step is made and the redrawn label stays OBJECTIF.
  r = RunScreen(ScreenId::ZoomScreen, KeysThenState("+++++++"));
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_EQ(TextAt(r.captures[1].text, 19, 43, 12), "    OBJECTIF");
}

TEST(Zoom, LeftClickMovesTheObjectAndPullsThePointerDownTo280) {
  struct Case {
    int x, y;
    int16_t objX;
    int pointerY, objetColumn;
  };
  const Case cases[] = {
      {300, 100, 120, 280, 15},  // above 280: pulled down; x beyond 120 clamped
      {20, 400, 20, 400, 2},     // below 280: left where it is; 20 / 8 = 2.5 to even
      {60, 279, 60, 280, 8},     // 7.5 to even
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const std::string click = "click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
    // The first focusing ends at 8 s; the click's focusing is sampled at its first step.
    const HeadlessResult r = RunScreen(ScreenId::ZoomScreen, "wait 9000\n" + click + "wait 500\nstate s\n");
    ASSERT_EQ(r.status, 0) << r.error;
    const Capture& s = r.captures[0];
    EXPECT_EQ(s.globals.objX, c.objX);
    EXPECT_EQ(JsonInt(s.state, "pointerX"), c.x);
    EXPECT_EQ(JsonInt(s.state, "pointerY"), c.pointerY);
    EXPECT_EQ(TextAt(s.text, 15, c.objetColumn, 5), "OBJET");
  }
}

TEST(Zoom, OneEndsTheProgramOtherKeysAndButtonsGoToTheChapterMenu) {
  HeadlessResult r = RunScreen(ScreenId::ZoomScreen, "wait 9000\nkey 1\nwait 100\n");
  EXPECT_EQ(r.status, 0) << r.error;
  EXPECT_TRUE(r.ended);
  EXPECT_EQ(r.lastScreen, ScreenId::ZoomScreen);

  for (const char* input : {"key Up", "key Down", "key Enter", "key a", "click 300 300 right", "click 300 300 middle"}) {
    SCOPED_TRACE(input);
    r = RunScreen(ScreenId::ZoomScreen, std::string("wait 9000\n") + input + "\nwait 100\nstate s\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_FALSE(r.ended);
    ASSERT_EQ(r.captures.size(), 1u);
    EXPECT_EQ(r.captures[0].screen, ScreenId::Chapter4Menu);
  }
}

TEST(Zoom, FilmStepDirectionCarriesOverFromAnEarlierVisit) {
  // Left at +1 by an earlier visit, the first pass blackens the column left of
  // the film at 532 before any step; from the program's start it is left alone.
  for (const int16_t step : {0, 1}) {
    SCOPED_TRACE(step);
    const HeadlessResult r = RunScreen(ScreenId::ZoomScreen, "wait 9000\nstate s\n",
                                       [step](Services&, Globals& g) { g.zoom.focusStep = step; });
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(PixelOf(r.captures[0].frame, 531, 200), step == 1 ? 0 : 15);
    EXPECT_EQ(PixelOf(r.captures[0].frame, 530, 200), 15);
  }
}

TEST(Zoom, EachVisitFromTheChapterMenuStartsAfresh) {
  // Main menu "4", chapter 4 menu "4": the zoom; the right arrow and "+" move things,
  // "Up" back to the menu, "4" again: object, focal length and film are set anew.
  const HeadlessResult r = testing::RunProgram(
      "wait 4000\nkey 4\nwait 1500\nkey 4\nwait 1500\nstate a\n"
      "wait 20000\nkey Right\nkey +\nwait 60000\nstate b\nkey Up\nwait 1500\nkey 4\nwait 1500\nstate c\n"
      "wait 9000\nstate d\n");
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 4u);
  EXPECT_EQ(r.captures[0].screen, ScreenId::ZoomScreen);
  EXPECT_EQ(r.captures[1].globals.objX, 120);
  EXPECT_EQ(r.captures[1].globals.focus2X, 503);
  EXPECT_EQ(r.captures[1].globals.zoom.filmX, r.captures[1].globals.imageX);
  const Capture& again = r.captures[2];
  EXPECT_EQ(again.screen, ScreenId::ZoomScreen);
  EXPECT_EQ(again.globals.objX, 50);
  EXPECT_EQ(again.globals.focus2X, 500);
  EXPECT_EQ(again.globals.imageX, 540);
  EXPECT_LT(again.globals.zoom.filmX, 540);  // film back at 532 and on its way
  EXPECT_EQ(TextAt(r.captures[3].text, 24, 64, 11), "IMAGE NETTE");
  EXPECT_EQ(r.captures[3].globals.zoom.filmX, 540);
}

}  // namespace
}  // namespace lumiere
