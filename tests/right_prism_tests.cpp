// The right prism: where the rays and their labels fall for each height of
// the incident ray, the limits, the held button, the exits.
#include <string>
#include <vector>

#include "test_support.h"

namespace lumiere {
namespace {

using testing::PixelOf;
using testing::RunProgram;
using testing::RunScreen;
using testing::TextAt;
using testing::TextRow;

HeadlessResult RunPrism(const std::string& script) { return RunScreen(ScreenId::RightPrismScreen, script); }

// Matches anywhere in the row, unlike TextAt, which pins the column, so a label left over at
// another column is found too.
bool RowHas(const std::string& text, int row, const std::string& what) {
  return TextRow(text, row).find(what) != std::string::npos;
}

// The rays and labels a learner sees for one height of the incident ray.
void ExpectFigure(const Capture& c, int objY, int hitX, int returnY, int incidentRow, int reflectedRow) {
  // The helper is called for many heights, some in a loop; the trace puts the height into each
  // failure message.
  SCOPED_TRACE("objY " + std::to_string(objY));
  EXPECT_EQ(c.globals.objY, objY);
  EXPECT_EQ(c.globals.rightPrism.hitX, hitX);
  EXPECT_EQ(c.globals.rightPrism.returnY, returnY);
  EXPECT_EQ(TextAt(c.text, incidentRow, 12, 14), "Rayon incident");
  EXPECT_EQ(TextAt(c.text, reflectedRow, 12, 14), "Rayon réfléchi");
  // Besides being at its own row, each label must be absent from the other rows, so one left
  // behind by an earlier figure fails here.
  for (int row = 4; row <= 22; ++row) {
    if (row != incidentRow) {
      EXPECT_FALSE(RowHas(c.text, row, "Rayon incident")) << "row " << row;
    }
    if (row != reflectedRow) {
      EXPECT_FALSE(RowHas(c.text, row, "Rayon réfléchi")) << "row " << row;
    }
  }
  // Three light-red segments, 3 pixels thick: in, down inside the prism, back.
  for (int dy = 0; dy <= 2; ++dy) {
    // x 150 lies left of the prism, whose left side is at x 250, so this column crosses both the
    // incoming and the returning ray.
    EXPECT_EQ(PixelOf(c.frame, 150, objY + dy), 12);
    EXPECT_EQ(PixelOf(c.frame, hitX - 1, objY + dy), 12);
    EXPECT_EQ(PixelOf(c.frame, 150, returnY + dy), 12);
  }
  EXPECT_EQ(PixelOf(c.frame, 150, objY - 1), 0);
  // returnY mirrors objY about y 200, so this midpoint is always y 200, halfway down the inside
  // segment; for objY 120 it is (120 + 280) / 2.
  EXPECT_EQ(PixelOf(c.frame, hitX + 1, (objY + returnY) / 2), 12);
  // Near the axis the returning ray can fill the row under the incident one: at objY 199 it would
  // cover rows 201 to 203, and objY + 3 is 202. The axis test checks the row below the rays for
  // 200.
  if (objY < 198) {
    EXPECT_EQ(PixelOf(c.frame, 150, objY + 3), 0);
  }
}

TEST(RightPrism, EntryShowsTheRayAt120WithLabelsOnRowsRoundedToEven) {
  HeadlessResult r = RunPrism("state s\n");
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 1u);
  const Capture& c = r.captures[0];
  EXPECT_EQ(c.screen, ScreenId::RightPrismScreen);
  EXPECT_EQ(c.globals.objX, 50);
  ExpectFigure(c, 120, 317, 280, 6, 20);  // rows 6.5 -> 6 and 19.5 -> 20
  EXPECT_EQ(TextAt(c.text, 2, 6, 12), "PRISME DROIT");
  EXPECT_EQ(PixelOf(c.frame, 20, 10), 11);  // title panel
  EXPECT_EQ(TextAt(c.text, 26, 6, 67), "Pour le retour au menu , tapez une autre touche ou cliquez à droite");
  EXPECT_EQ(TextAt(c.text, 3, 41, 34), "avec la souris ou avec les flêches");
  EXPECT_EQ(TextAt(c.text, 23, 45, 33), "le rayon lumineux reste constante");
  EXPECT_NE(c.state.find("\"pointerCounter\": 0"), std::string::npos);  // shown while it waits
}

TEST(RightPrism, FillStaysInsideTheBlueOutline) {
  HeadlessResult r = RunPrism("state s\n");
  ASSERT_EQ(r.status, 0) << r.error;
  const Frame& f = r.captures[0].frame;
  int grey = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (PixelOf(f, x, y) != 8) continue;
      ++grey;
      // Strictly inside the triangle A (250, 60), B (406, 200), C (250, 340).
      ASSERT_GT(x, 250) << x << "," << y;
      // Both slanted sides in one test, by symmetry about y 200: inside, |y - 200| / 140 < (406 -
      // x) / 156, cross-multiplied to stay in integers. At (328, 130) both products are 10920, so
      // a grey pixel on the outline itself fails.
      ASSERT_LT(156 * std::abs(y - 200), 140 * (406 - x)) << x << "," << y;
    }
  }
  // The triangle is 156 * 280 / 2 = 21840 pixels; the lower bound leaves room for the rays and the
  // outline but fails if the fill stops early.
  EXPECT_GT(grey, 19000);  // the whole inside, less the rays (area about 21 800)
  EXPECT_EQ(PixelOf(f, 252, 64), 8);
  EXPECT_EQ(PixelOf(f, 400, 200), 8);
  EXPECT_EQ(PixelOf(f, 252, 336), 8);
  // One point on each side: the left one, away from the rays at y 120 and 280, then the midpoints
  // of the two slanted ones.
  for (auto [x, y] : {std::pair{250, 100}, {328, 270}, {328, 130}}) EXPECT_EQ(PixelOf(f, x, y), 1) << x << "," << y;
}

TEST(RightPrism, ClickSetsTheHeightWithinTheLimits) {
  struct Case {
    int clickY, objY, hitX, returnY, incidentRow, reflectedRow;
  };
  // hitX is where the ray meets side AB, 250 + (y - 60) * 156 / 140 rounded: y 90 gives 283.4, so
  // 283, and y 150 gives 350.3, so 350. returnY is 400 - y. The last two clicks lie outside 90 to
  // 200 and must give the figures of the limits.
  const Case cases[] = {
      {90, 90, 283, 310, 5, 21},   {150, 150, 350, 250, 8, 18}, {200, 200, 406, 200, 12, 14},
      {50, 90, 283, 310, 5, 21},   {300, 200, 406, 200, 12, 14},
  };
  for (const Case& k : cases) {
    // The wait outlasts the one-second pause after a click; a shorter one would capture the entry
    // figure.
    HeadlessResult r = RunPrism("click 100 " + std::to_string(k.clickY) + "\nwait 1500\nstate s\n");
    ASSERT_EQ(r.status, 0) << r.error;
    ExpectFigure(r.captures[0], k.objY, k.hitX, k.returnY, k.incidentRow, k.reflectedRow);
  }
}

TEST(RightPrism, AtTheAxisTheReturningRayLiesOnTheIncidentOne) {
  HeadlessResult r = RunPrism("click 100 200\nwait 1500\nstate s\n");
  ASSERT_EQ(r.status, 0) << r.error;
  const Frame& f = r.captures[0].frame;
  // The inside segment shrinks to the 3 x 1 box at the corner B.
  for (int x = 406; x <= 408; ++x) EXPECT_EQ(PixelOf(f, x, 200), 12);
  EXPECT_NE(PixelOf(f, 407, 201), 12);
  // Both rays cover rows 200 to 202 here, so a returning ray drawn even one pixel lower would
  // colour row 203.
  EXPECT_NE(PixelOf(f, 150, 203), 12);
}

// Each capture comes 20 ms after its key, so an arrow must redraw without the one-second pause
// that follows a click.
TEST(RightPrism, ArrowsMoveByFourAndStopAtTheLimits) {
  std::string up, down;
  for (int i = 0; i < 9; ++i) up += "key Up\nwait 20\nstate s\n";
  for (int i = 0; i < 21; ++i) down += "key Down\nwait 20\nstate s\n";
  HeadlessResult ru = RunPrism(up);
  HeadlessResult rd = RunPrism(down);
  ASSERT_EQ(ru.status, 0) << ru.error;
  ASSERT_EQ(rd.status, 0) << rd.error;
  ASSERT_EQ(ru.captures.size(), 9u);
  ASSERT_EQ(rd.captures.size(), 21u);
  // From 120, seven presses give 116 down to 92; the eighth would give 88 and stops at 90, which
  // is not a multiple of 4 away from the start.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ru.captures[i].globals.objY, 116 - 4 * i);
  EXPECT_EQ(ru.captures[7].globals.objY, 90);  // 88 clamped
  ExpectFigure(ru.captures[8], 90, 283, 310, 5, 21);
  EXPECT_EQ(rd.captures[18].globals.objY, 196);
  EXPECT_EQ(rd.captures[19].globals.objY, 200);
  // One press past the limit shows that the height stays there; the twentieth press reaches 200
  // exactly, without clamping.
  EXPECT_EQ(rd.captures[20].globals.objY, 200);  // 204 clamped
  ExpectFigure(rd.captures[20], 200, 406, 200, 12, 14);
}

TEST(RightPrism, HeldLeftButtonRedrawsOncePerSecond) {
  // Pressed at y 150 at time 0, the figure changes only when the one-second
  // pause after the click has run out; the pointer is hidden meanwhile.
  HeadlessResult r = RunPrism(
      "move 100 150\npress left\nwait 500\nstate a\nwait 600\nstate b\n"
      "move 100 90\nwait 100\nstate c\nwait 1000\nstate d\nwait 1000\nstate e\n"
      "release left\nwait 1000\nstate f\n");
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 6u);
  EXPECT_EQ(r.captures[0].globals.rightPrism.hitX, 317);  // still the entry figure
  // Row 151 would be the middle of a ray at y 150, so black here means that nothing has been drawn
  // early.
  EXPECT_EQ(PixelOf(r.captures[0].frame, 150, 151), 0);
  EXPECT_NE(r.captures[0].state.find("\"pointerCounter\": -1"), std::string::npos);
  ExpectFigure(r.captures[1], 150, 350, 250, 8, 18);
  EXPECT_EQ(r.captures[2].globals.rightPrism.hitX, 350);  // moved at 1100, read at 2000
  // State d is taken at 2200: the new height was read at 2000, but its pause runs until 3000, so
  // the old figure still stands. State e, at 3200, is the first to show 90.
  EXPECT_EQ(r.captures[3].globals.rightPrism.hitX, 350);
  ExpectFigure(r.captures[4], 90, 283, 310, 5, 21);
  // Taken one second after the release: letting go of the button neither moves the ray nor leaves
  // the screen.
  ExpectFigure(r.captures[5], 90, 283, 310, 5, 21);
  EXPECT_EQ(r.captures[5].screen, ScreenId::RightPrismScreen);
}

TEST(RightPrism, ExitsAndKeysThatDoNothing) {
  struct Case {
    const char* input;
    ScreenId next;
  };
  // "1" goes to the main menu, the other character keys and Enter to the chapter menu; the
  // sideways arrows, F1 and the middle button leave the screen as it is.
  const Case cases[] = {
      {"key 1", ScreenId::MainMenu},
      {"key Enter", ScreenId::Chapter4Menu},
      {"key a", ScreenId::Chapter4Menu},
      {"key 2", ScreenId::Chapter4Menu},
      {"click 300 300 right", ScreenId::Chapter4Menu},
      {"key Left", ScreenId::RightPrismScreen},
      {"key Right", ScreenId::RightPrismScreen},
      {"key F1", ScreenId::RightPrismScreen},
      {"click 300 300 middle", ScreenId::RightPrismScreen},
  };
  for (const Case& k : cases) {
    HeadlessResult r = RunPrism(std::string(k.input) + "\nwait 300\nstate s\n");
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_EQ(r.captures[0].screen, k.next) << k.input;
    // The clicks are at y 300, which a left click would turn into 200, so 120 shows that the other
    // buttons do not set the height.
    EXPECT_EQ(r.captures[0].globals.objY, 120) << k.input;
  }
}

TEST(RightPrism, FromTheChapterFourMenuAndBack) {
  std::vector<testing::Entry> entries;
  HeadlessResult r = RunProgram(
      "wait 4000\nkey 4\nwait 1500\nkey 1\nwait 1500\n"
      "key Down\nwait 100\nstate a\n"
      "key x\nwait 1500\n"    // back to the chapter 4 menu
      "key 1\nwait 1500\n"    // the prism again, from 120
      "state s\nkey 1\nwait 500\n",  // "1": the main menu
      true, &entries);
  ASSERT_EQ(r.status, 0) << r.error;
  std::vector<ScreenId> screens;
  for (const auto& e : entries) screens.push_back(e.screen);
  const std::vector<ScreenId> expected = {ScreenId::Start,        ScreenId::MainMenu,         ScreenId::Chapter4Menu,
                                          ScreenId::RightPrismScreen, ScreenId::Chapter4Menu, ScreenId::RightPrismScreen,
                                          ScreenId::MainMenu};
  EXPECT_EQ(screens, expected);
  ASSERT_EQ(r.captures.size(), 2u);
  EXPECT_EQ(r.captures[0].globals.objY, 124);
  EXPECT_EQ(r.captures[1].globals.objY, 120);  // set again at each entry
  // At 124 the label had moved to row 7 (124 / 16 - 1 = 6.75), so finding it on row 6 shows that
  // the figure was redrawn, not just the height reset.
  EXPECT_EQ(TextAt(r.captures[1].text, 6, 12, 14), "Rayon incident");
}

}  // namespace
}  // namespace lumiere
