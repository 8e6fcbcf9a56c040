// The eye screen: the picture, the sub-menu's panels and keys, each case's accommodation range
// (how many passes, where the focal point and the image end), the input and the way back.
#include <string>
#include <vector>

#include "instruments/eye_screen.h"
#include "test_support.h"

namespace lumiere {
namespace {

using testing::PixelOf;
using testing::RunScreen;
using testing::TextAt;
using testing::TextRow;

constexpr int64_t kPassMs = kEyePassDelayUs / 1000;

int JsonInt(const std::string& json, const std::string& name) {
  const size_t at = json.find("\"" + name + "\": ");
  EXPECT_NE(at, std::string::npos) << name;
  return at == std::string::npos ? 0 : std::stoi(json.substr(at + name.size() + 4));
}

// The end of one series of passes, as the learner finds it when the screen
// waits for input.
struct SeriesEnd {
  int passes = 0;
  Globals globals;
  std::string text;
  Frame frame;
};

// Sample times: the middle of each pass interval from the current time on.
std::string Samples(int count) {
  std::string script;
  for (int k = 0; k < count; ++k) script += "wait " + std::to_string(k == 0 ? kPassMs / 2 : kPassMs) + "\nstate s\n";
  return script;
}

// A pass ends with its message on row 21, the cursor on row 22; the input
// starts by writing rows 2, 3 and 5, leaving the cursor on row 6.
bool WaitsForInput(const Capture& c) { return JsonInt(c.state, "cursorRow") == 6; }

// The first sample `from` on that waits for input ends the series; the
// series has made `passes_at_from` + (index - from) passes by then.
SeriesEnd EndOfSeries(const HeadlessResult& r, size_t from, int passes_at_from) {
  SeriesEnd end;
  for (size_t i = from; i < r.captures.size(); ++i) {
    const Capture& c = r.captures[i];
    if (WaitsForInput(c)) {
      end.passes = passes_at_from + static_cast<int>(i - from);
      end.globals = c.globals;
      end.text = c.text;
      end.frame = c.frame;
      return end;
    }
  }
  ADD_FAILURE() << "the series did not end";
  return end;
}

constexpr int kSamples = 40;              // longer than any series
constexpr int64_t kSecondStartMs = 3200;  // the first series is over by then

// Skips the picture, chooses `caseKey` with focus2X left at `focus2X` by an
// earlier screen; returns the end of the first series.
SeriesEnd FirstSeries(const std::string& caseKey, int16_t focus2X) {
  const HeadlessResult r = RunScreen(ScreenId::EyeScreen, "key Space\nkey " + caseKey + "\n" + Samples(kSamples),
                                     [focus2X](Services&, Globals& g) { g.focus2X = focus2X; });
  EXPECT_EQ(r.status, 0) << r.error;
  // The first pass runs at once, each further one a pass interval later:
  // sample k follows pass k + 1.
  return EndOfSeries(r, 0, 1);
}

// As FirstSeries, then `move` (a key name or a click line) once the first series is over.
SeriesEnd SecondSeries(const std::string& caseKey, const std::string& move) {
  const std::string move_line = move.rfind("click", 0) == 0 ? move : "key " + move;
  const HeadlessResult r =
      RunScreen(ScreenId::EyeScreen, "key Space\nkey " + caseKey + "\nwait " + std::to_string(kSecondStartMs) + "\n" +
                                         move_line + "\n" + Samples(kSamples),
                [](Services&, Globals& g) { g.focus2X = 500; });
  EXPECT_EQ(r.status, 0) << r.error;
  // The move is followed by one pass interval before the first pass: sample k
  // follows pass k.
  return EndOfSeries(r, 1, 1);
}

const std::string kFront = "Image devant la rétine";
const std::string kBehind = "Image derrière la rétine";
const std::string kSharp = "Image nette";

// The right end of row 21 (from column 57) without its blanks.
std::string Verdict(const std::string& text) {
  std::string v = TextAt(text, 21, 57, 24);
  while (!v.empty() && v.front() == ' ') v.erase(v.begin());
  while (!v.empty() && v.back() == ' ') v.pop_back();
  return v;
}

struct SeriesCase {
  const char* caseKey;
  const char* label;
  int16_t focus2XBefore;
  int passes;
  int16_t focus2XAfter, imageX, imageY;
  std::string verdict, advice;
};

void ExpectSeriesEnd(const SeriesEnd& end, const SeriesCase& c, int16_t objX) {
  EXPECT_EQ(end.passes, c.passes);
  EXPECT_EQ(end.globals.focus2X, c.focus2XAfter);
  EXPECT_EQ(end.globals.imageX, c.imageX);
  EXPECT_EQ(end.globals.imageY, c.imageY);
  EXPECT_EQ(end.globals.objX, objX);
  EXPECT_EQ(Verdict(end.text), c.verdict);
  const std::string left = TextAt(end.text, 21, 1, 49);
  if (c.verdict == kFront) {
    EXPECT_EQ(left, "Le cristallin s'étire et devient moins convergent");
  } else if (c.verdict == kBehind) {
    EXPECT_EQ(TextAt(end.text, 21, 1, 53), "Le cristallin se contracte et devient plus convergent");
  } else if (c.verdict == kSharp) {
    EXPECT_EQ(left, std::string(49, ' '));
  }
  // The title panel and the advice stay through the passes; the input's lines replace
  // "L'ACCOMODATION se fait".
  EXPECT_EQ(TextAt(end.text, 3, 19, 14), c.label);
  EXPECT_EQ(TextAt(end.text, 26, 14, static_cast<int>(c.advice.size())), c.advice);
  EXPECT_EQ(TextAt(end.text, 2, 46, 31), "Déplacez l'objet avec la souris");
  EXPECT_EQ(TextAt(end.text, 3, 46, 22), "   ou avec les flêches");
  EXPECT_EQ(TextAt(end.text, 5, 50, 29), std::string(29, ' '));
  EXPECT_EQ(PixelOf(end.frame, objX + 2, 150), 9);          // object bar, 5 wide
  EXPECT_EQ(PixelOf(end.frame, c.imageX + 1, 220), 10);     // image bar, 4 wide
  EXPECT_EQ(PixelOf(end.frame, 533, 130), 3);               // retina
}

const std::string kMyopeAdvice = "Diminuer la convergence avec une lentille divergente";
const std::string kHyperAdvice = "Augmenter la convergence avec une lentille convergente";
const std::string kPresbyAdvice = "Utiliser des doubles foyers pour la mise au point";

TEST(Eye, FirstSeriesOfEachCaseWithTheObjectAt50) {
  const SeriesCase cases[] = {
      {"1", "   NORMAL     ", 500, 4, 497, 534, 238, kSharp, ""},
      {"1", "   NORMAL     ", 0, 27, 496, 532, 238, kSharp, ""},  // no screen set it yet: from 470
      // Never sharp: the range's end is pushed one beyond on every pass and brought back on the next.
      {"2", "    MYOPE     ", 500, 32, 491, 521, 235, kFront, kMyopeAdvice},
      {"3", " HYPERMETROPE ", 500, 32, 499, 540, 240, kBehind, kHyperAdvice},
      {"4", "  PRESBYTE    ", 500, 1, 496, 532, 238, kSharp, kPresbyAdvice},
  };
  for (const SeriesCase& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " from " + std::to_string(c.focus2XBefore));
    ExpectSeriesEnd(FirstSeries(c.caseKey, c.focus2XBefore), c, 50);
  }
}

TEST(Eye, ArrowsMoveTheObjectBy100AndTheEyeAccommodatesAgain) {
  // After an input the count starts at 1, so a series that never gets sharp makes 31 passes.
  struct MoveCase {
    const char* move;
    int16_t objX;
    SeriesCase series;
  };
  const MoveCase cases[] = {
      {"Left", 4, {"1", "   NORMAL     ", 0, 3, 499, 532, 233, kSharp, ""}},
      {"Right", 120, {"1", "   NORMAL     ", 0, 8, 490, 532, 247, kSharp, ""}},
      {"Left", 4, {"2", "    MYOPE     ", 0, 31, 491, 516, 229, kFront, kMyopeAdvice}},
      {"Right", 120, {"2", "    MYOPE     ", 0, 1, 490, 532, 247, kSharp, kMyopeAdvice}},
      {"Left", 4, {"3", " HYPERMETROPE ", 0, 1, 500, 534, 234, kSharp, kHyperAdvice}},
      {"Right", 120, {"3", " HYPERMETROPE ", 0, 31, 499, 556, 256, kBehind, kHyperAdvice}},
      {"Left", 4, {"4", "  PRESBYTE    ", 0, 31, 497, 527, 232, kFront, kPresbyAdvice}},
      {"Right", 120, {"4", "  PRESBYTE    ", 0, 31, 494, 543, 251, kBehind, kPresbyAdvice}},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(std::string(c.series.label) + c.move);
    ExpectSeriesEnd(SecondSeries(c.series.caseKey, c.move), c.series, c.objX);
  }
}

TEST(Eye, RelaxedLensShowsOnlyItsCentreBar) {
  // Column 406 at y 150 belongs to the lens outline alone (no ray passes there).
  struct Case {
    const char* caseKey;
    int16_t focus2X;  // the first pass is drawn at this focal point
    int colour;
  };
  const Case cases[] = {
      {"1", 500, 0},   // normal eye: outline only below 500
      {"1", 499, 15},
      {"3", 500, 15},  // hypermetropic eye: outline up to 519
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.caseKey) + " " + std::to_string(c.focus2X));
    const HeadlessResult r = RunScreen(ScreenId::EyeScreen, "key Space\nkey " + std::string(c.caseKey) + "\n" + Samples(1),
                                       [&c](Services&, Globals& g) { g.focus2X = c.focus2X; });
    ASSERT_EQ(r.status, 0) << r.error;
    ASSERT_EQ(r.captures.size(), 1u);
    const Frame& f = r.captures[0].frame;
    EXPECT_EQ(PixelOf(f, 406, 150), c.colour);
    EXPECT_EQ(PixelOf(f, 400, 135), 15);  // centre bar 398..402, 130..270
    EXPECT_EQ(PixelOf(f, 403, 131), c.colour == 0 ? 0 : 15);
    const std::string& t = r.captures[0].text;
    EXPECT_EQ(TextAt(t, 5, 50, 22), "L'ACCOMODATION se fait");
    EXPECT_EQ(TextAt(t, 2, 46, 8), std::string(8, ' '));  // input lines only after the series
    EXPECT_EQ(TextAt(t, 19, 46, 10), "CRISTALLIN");
    EXPECT_EQ(TextAt(t, 19, 65, 6), "RETINE");
    EXPECT_EQ(TextAt(t, 27, 10, 60), "Pour un nouveau choix , cliquez à droite ou tapez une touche");
    // The retina's marks; an image behind the retina covers the lower ones with its bar.
    for (int row = 9; row <= 12; ++row) EXPECT_EQ(TextAt(t, row, 68, 1), "V") << row;
  }
}

TEST(Eye, PictureStaysUntilAKeyOrAButton) {
  for (const char* input : {"key Space", "key 1", "click 300 300", "click 300 300 right"}) {
    SCOPED_TRACE(input);
    const HeadlessResult r =
        RunScreen(ScreenId::EyeScreen, std::string("wait 5000\nstate before\n") + input + "\nwait 50\nstate after\n");
    ASSERT_EQ(r.status, 0) << r.error;
    ASSERT_EQ(r.captures.size(), 2u);
    EXPECT_EQ(r.captures[0].globals.pictureFile, "oeil.gif");
    EXPECT_NE(TextAt(r.captures[0].text, 10, 48, 21), "Cliquez sur la touche");
    // The key or button that ends the picture chooses nothing.
    EXPECT_EQ(r.captures[1].screen, ScreenId::EyeScreen);
    EXPECT_EQ(r.captures[1].globals.eye.eyeChoice, 0);
    EXPECT_EQ(TextAt(r.captures[1].text, 10, 48, 21), "Cliquez sur la touche");
  }
}

TEST(Eye, SubMenuPanelsAndKeys) {
  // Every run starts from the program's zeroed variables, so focusMin and focusMax are 0:
  // a key of value 0 taken as a choice would clamp focus2X to 0 and put "F1" off the grid.
  constexpr int16_t kStays = 0, kMenu = -1;
  struct Case {
    const char* input;
    int16_t outcome;  // eye case, kStays (sub-menu still waiting) or kMenu (chapter 4 menu)
  };
  const Case cases[] = {
      {"click 100 63", kStays},  // panel bounds are strict
      {"click 100 16", kStays},
      {"click 100 100", kStays},  // between two panels
      {"click 100 17", 1},
      {"click 600 62", 1},  // x is not looked at
      {"click 100 40 right", 1},
      {"click 100 40 middle", 1},
      {"click 100 136", 2},
      {"click 100 232", 3},
      {"click 100 328", 4},
      {"click 100 424", kMenu},
      {"key 1", 1},
      {"key 4", 4},
      {"key 0", kStays},
      {"key a", kStays},
      {"key +", kStays},
      {"key Left", kStays},
      {"key Space", kStays},
      {"key 5", kMenu},
      {"key 7", kMenu},
      {"key 9", kMenu},
  };
  const char* labels[] = {"", "   NORMAL     ", "    MYOPE     ", " HYPERMETROPE ", "  PRESBYTE    "};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const HeadlessResult r = RunScreen(ScreenId::EyeScreen, std::string("key Space\nwait 10\n") + c.input +
                                                                "\nwait 20\nstate s\nkey 2\nwait 20\nstate t\n");
    ASSERT_EQ(r.status, 0) << r.error;
    ASSERT_EQ(r.captures.size(), 2u);
    const Capture& s = r.captures[0];
    if (c.outcome == kMenu) {
      EXPECT_EQ(s.screen, ScreenId::Chapter4Menu);
      continue;
    }
    EXPECT_EQ(s.screen, ScreenId::EyeScreen);
    if (c.outcome == kStays) {
      EXPECT_EQ(s.globals.eye.eyeChoice, 0);
      EXPECT_EQ(TextAt(s.text, 10, 48, 21), "Cliquez sur la touche");
      EXPECT_EQ(TextAt(s.text, 3, 10, 14), "   NORMAL     ");
      EXPECT_EQ(TextAt(s.text, 27, 10, 14), "    MENU      ");
      EXPECT_EQ(TextAt(s.text, 27, 27, 5), "  5  ");
      // ... and a digit still chooses afterwards.
      EXPECT_EQ(r.captures[1].globals.eye.eyeChoice, 2);
      EXPECT_EQ(TextAt(r.captures[1].text, 3, 19, 14), "    MYOPE     ");
    } else {
      EXPECT_EQ(s.globals.eye.eyeChoice, c.outcome);
      EXPECT_EQ(TextAt(s.text, 3, 19, 14), labels[c.outcome]);
      const int16_t focus_min[] = {0, 470, 470, 500, 495};
      EXPECT_EQ(s.globals.eye.focusMin, focus_min[c.outcome]);
    }
  }
}

TEST(Eye, PanelClickHeldDownDoesNotMoveTheObject) {
  // The normal eye is sharp at once from 497: its input starts with the first pass,
  // while the button that chose NORMAL is still down and the pointer moves a little.
  const HeadlessResult r = RunScreen(ScreenId::EyeScreen,
                                     "key Space\nwait 10\nmove 200 40\npress left\nwait 500\nmove 201 41\n"
                                     "wait 1000\nstate held\nrelease left\nwait 1500\nstate after\n",
                                     [](Services&, Globals& g) { g.focus2X = 497; });
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 2u);
  EXPECT_EQ(r.captures[0].globals.eye.eyeChoice, 1);
  EXPECT_EQ(r.captures[1].globals.objX, 50);
  EXPECT_EQ(r.captures[1].globals.imageX, 534);
  EXPECT_TRUE(WaitsForInput(r.captures[1]));
}

TEST(Eye, OnePollOfTheSubMenu) {
  // A key and a click seldom come in the same poll, so the decision is pinned here.
  struct Case {
    std::string key;
    int16_t buttons, y, choice;
  };
  const Case cases[] = {
      {"3", 1, 40, 3},   // the digit overrides the click on NORMAL
      {"7", 1, 40, 7},
      {"a", 1, 40, 1},   // a key of value 0 is passed over, the click counts
      {"0", 1, 424, 5},
      {std::string("\0K", 2), 2, 136, 2},
      {"", 4, 232, 3},
      {"", 1, 351, 0},   // band 304 < y < 351
      {"", 1, 400, 0},
      {"", 1, 401, 5},
      {"", 0, 40, 0},    // no button: the pointer alone chooses nothing
      {"0", 0, 40, 0},
      {" ", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " " + std::to_string(c.buttons) + " " + std::to_string(c.y));
    EXPECT_EQ(EyeMenuChoice(c.key, c.buttons, c.y), c.choice);
  }
}

TEST(Eye, InputAfterTheSeries) {
  // Normal eye from 500: sharp after four passes, waiting from 240 ms on.
  const std::string start = "key Space\nkey 1\nwait 1000\n";
  {
    SCOPED_TRACE("left click: the object goes to the click's x, passes after a second");
    const HeadlessResult r = RunScreen(ScreenId::EyeScreen, start + "click 80 300\nwait 500\nstate a\nwait 2000\nstate b\n",
                                       [](Services&, Globals& g) { g.focus2X = 500; });
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.captures[0].globals.objX, 80);
    EXPECT_EQ(r.captures[0].globals.imageX, 534);  // not redrawn yet
    EXPECT_EQ(r.captures[1].globals.objX, 80);
    EXPECT_NE(r.captures[1].globals.imageX, 534);
    EXPECT_TRUE(WaitsForInput(r.captures[1]));
    EXPECT_EQ(Verdict(r.captures[1].text), kSharp);
    EXPECT_EQ(PixelOf(r.captures[1].frame, 82, 150), 9);
  }
  for (const char* input : {"key a", "key Enter", "click 300 300 right"}) {
    SCOPED_TRACE(input);
    const HeadlessResult r = RunScreen(ScreenId::EyeScreen, start + input + "\nwait 500\nstate a\nwait 1000\nstate b\n",
                                       [](Services&, Globals& g) { g.focus2X = 500; });
    ASSERT_EQ(r.status, 0) << r.error;
    // One second later the sub-menu is back, the case's lines gone.
    EXPECT_EQ(TextAt(r.captures[0].text, 3, 19, 14), "   NORMAL     ");
    EXPECT_EQ(TextAt(r.captures[1].text, 10, 48, 21), "Cliquez sur la touche");
    EXPECT_EQ(TextAt(r.captures[1].text, 2, 46, 8), std::string(8, ' '));
    EXPECT_EQ(r.captures[1].globals.eye.eyeChoice, 0);
    EXPECT_EQ(r.captures[1].screen, ScreenId::EyeScreen);
  }
  {
    SCOPED_TRACE("up arrow: passes again where the object is");
    const HeadlessResult r = RunScreen(ScreenId::EyeScreen, start + "key Up\nwait 40\nstate a\nwait 1000\nstate b\n",
                                       [](Services&, Globals& g) { g.focus2X = 500; });
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(JsonInt(r.captures[0].state, "pointerCounter"), -1);  // hidden while the passes run
    EXPECT_EQ(r.captures[1].globals.objX, 50);
    EXPECT_EQ(r.captures[1].globals.focus2X, 497);
    EXPECT_EQ(TextAt(r.captures[1].text, 3, 19, 14), "   NORMAL     ");
  }
}

TEST(Eye, FromTheChapterMenuAndBackWithTheFocalPointTheZoomLeft) {
  // Main menu "4", chapter 4 "4": the zoom sets focus2X to 500. Back to the menu, "2": the eye.
  const HeadlessResult r = testing::RunProgram(
      "wait 4000\nkey 4\nwait 1500\nkey 4\nwait 9000\nkey Up\nwait 1500\nkey 2\nwait 1500\nstate picture\n"
      "key Space\nwait 100\nkey 1\nwait 1000\nstate sharp\nkey a\nwait 1500\nkey 5\nwait 100\nstate back\n");
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 3u);
  EXPECT_EQ(r.captures[0].screen, ScreenId::EyeScreen);
  EXPECT_EQ(r.captures[1].globals.focus2X, 497);
  EXPECT_EQ(r.captures[1].globals.imageX, 534);
  EXPECT_EQ(Verdict(r.captures[1].text), kSharp);
  EXPECT_EQ(r.captures[2].screen, ScreenId::Chapter4Menu);
  EXPECT_EQ(r.captures[2].globals.chapter4Choice, 2);
}

}  // namespace
}  // namespace lumiere
