// The cycle shared by the chapter-2 screens, run headless as a learner drives
// it: arrows, clicks, the pause after a click, the keys and buttons that leave
// to the chapter-2 menu, and the pointer calls of each screen.
#include <string>

#include "test_support.h"

namespace lumiere {
namespace {

using testing::RunScreen;

// Reads the number that follows the key in the state text; std::stoi stops at the first character
// that is not part of a number, so whatever comes after it does not matter. In these tests 0 goes
// with a shown pointer; each extra hide lowers the value by one.
int PointerCounter(const Capture& capture) {
  const std::string key = "\"pointerCounter\": ";
  const size_t at = capture.state.find(key);
  EXPECT_NE(at, std::string::npos);
  return std::stoi(capture.state.substr(at + key.size()));
}

// The status check is EXPECT because a gtest ASSERT cannot be used in a function that returns a
// value. A failed run therefore still comes back to the caller, which is why the tests assert the
// number of captures before they index them.
HeadlessResult RunChecked(ScreenId screen, const std::string& script,
                   std::function<void(Services&, Globals&)> setup = {}) {
  HeadlessResult r = RunScreen(screen, script, std::move(setup));
  EXPECT_EQ(r.status, 0) << r.error;
  return r;
}

// From the start at (200, 140), Left gives x = 194, Up gives y = 134, then two Rights and a Down
// give (206, 140). The last three keys are sent with no wait between them, so this also checks
// that queued arrows all count.
TEST(ObjectImageCycle, ArrowsMoveTheObjectBySixAndRedraw) {
  const HeadlessResult r = RunChecked(ScreenId::ConvergingLensScreen,
                               "wait 50\nkey Left\nwait 50\nstate a\nkey Up\nwait 50\nstate b\n"
                               "key Right\nkey Right\nkey Down\nwait 50\nstate c\n");
  ASSERT_EQ(r.captures.size(), 3u);
  const int expected[3][2] = {{194, 140}, {194, 134}, {206, 140}};
  for (int i = 0; i < 3; ++i) {
    const Capture& c = r.captures[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(c.screen, ScreenId::ConvergingLensScreen);
    EXPECT_EQ(c.globals.objX, expected[i][0]);
    EXPECT_EQ(c.globals.objY, expected[i][1]);
    EXPECT_EQ(testing::PixelOf(c.frame, expected[i][0] + 1, 180), 14);  // the object bar drawn there
  }
  // Column 195 is the bar of the previous position, 194 + 1. Without this check, a redraw that
  // left the old object on the screen would still pass.
  EXPECT_NE(testing::PixelOf(r.captures[2].frame, 195, 180), 14);  // and not where it was
}

// The click puts the object on the last column, 639, and the 1500 ms wait outlasts the pause.
// After two Rights that change nothing, one Left must give 633: a surplus kept from the Rights,
// such as 651, would show up here as a larger x.
TEST(ObjectImageCycle, ArrowBeyondALimitMovesNothingVisible) {
  const HeadlessResult r = RunChecked(ScreenId::ConvergingLensScreen,
                               "click 639 140\nwait 1500\nkey Right\nwait 50\nkey Right\nwait 50\nstate a\n"
                               "key Left\nwait 50\nstate b\n");
  ASSERT_EQ(r.captures.size(), 2u);
  EXPECT_EQ(r.captures[0].globals.objX, 639);
  EXPECT_EQ(r.captures[1].globals.objX, 633);
}

TEST(ObjectImageCycle, ClickStoresThePointerThenPausesAndTheDrawingLimitsIt) {
  const HeadlessResult r = RunChecked(ScreenId::PlaneMirrorScreen, "click 10 470\nwait 500\nstate a\nwait 1000\nstate b\n");
  ASSERT_EQ(r.captures.size(), 2u);
  const Capture& during = r.captures[0];
  EXPECT_EQ(during.globals.objX, 10);  // raw, during the one-second pause
  EXPECT_EQ(during.globals.objY, 470);
  // The object starts at x = 260, so its bar is still at column 261 while the click's position is
  // already stored.
  EXPECT_EQ(testing::PixelOf(during.frame, 261, 150), 12);  // not yet redrawn
  const Capture& after = r.captures[1];
  EXPECT_EQ(after.globals.objX, 210);
  EXPECT_EQ(after.globals.objY, 330);
  // The limits apply to the object's position alone: the click keeps the raw pointer values after
  // the redraw has brought (10, 470) to (210, 330).
  EXPECT_EQ(after.globals.clickX, 10);
  EXPECT_EQ(after.globals.clickY, 470);
  EXPECT_EQ(testing::PixelOf(after.frame, 211, 300), 12);
  EXPECT_EQ(after.screen, ScreenId::PlaneMirrorScreen);
}

// F5 and the click are sent with no wait between them, so the key must neither leave the screen
// nor swallow the click. The point (300, 260) lies within this screen's limits and is stored
// unchanged.
TEST(ObjectImageCycle, FunctionKeyDoesNothingAndTheMouseIsStillRead) {
  const HeadlessResult r = RunChecked(ScreenId::DivergingLensScreen,
                               "key F1\nwait 50\nstate a\nkey F5\nclick 300 260\nwait 1500\nstate b\n");
  ASSERT_EQ(r.captures.size(), 2u);
  EXPECT_EQ(r.captures[0].screen, ScreenId::DivergingLensScreen);
  EXPECT_EQ(r.captures[0].globals.objX, 200);
  EXPECT_EQ(r.captures[0].globals.objY, 140);
  EXPECT_EQ(r.captures[1].screen, ScreenId::DivergingLensScreen);
  EXPECT_EQ(r.captures[1].globals.objX, 300);
  EXPECT_EQ(r.captures[1].globals.objY, 260);
}

// The pointer is first moved to (300, 300), away from the object, so that a wrongly accepted click
// would show. Both presses share one script time, as do both releases, so neither button is held
// alone for any length of time.
TEST(ObjectImageCycle, BothButtonsNeitherMoveNorLeave) {
  const HeadlessResult r = RunChecked(ScreenId::ConvergingLensScreen,
                               "move 300 300\nwait 50\npress left\npress right\nwait 1500\nstate a\n"
                               "release right\nrelease left\nwait 50\nstate b\n");
  ASSERT_EQ(r.captures.size(), 2u);
  for (const Capture& c : r.captures) {
    EXPECT_EQ(c.screen, ScreenId::ConvergingLensScreen);
    EXPECT_EQ(c.globals.objX, 200);
    EXPECT_EQ(c.globals.objY, 140);
  }
  // The button value adds 1 for left and 2 for right.
  EXPECT_EQ(r.captures[0].globals.buttons, 3);
}

// The click is at (100, 300), well away from the object, so a move made before leaving would be
// seen in the globals, which outlive the screen.
TEST(ObjectImageCycle, RightButtonLeavesWithoutMoving) {
  const HeadlessResult r = RunChecked(ScreenId::ConvergingLensScreen, "wait 50\nclick 100 300 right\nwait 50\nstate a\n");
  ASSERT_EQ(r.captures.size(), 1u);
  EXPECT_EQ(r.captures[0].screen, ScreenId::Chapter2Menu);
  EXPECT_EQ(r.captures[0].globals.objX, 200);
  EXPECT_EQ(r.captures[0].globals.objY, 140);
}

// Named keys such as Enter and Esc count as one character here, unlike the arrows and function
// keys, which stay on the screen. A fresh run per key is needed because the first one already
// leaves.
TEST(ObjectImageCycle, EveryOneCharacterKeyLeavesToTheChapterMenu) {
  for (const char* key : {"1", "a", "Z", "7", "Enter", "Esc", "Space", "Tab", "Backspace"}) {
    SCOPED_TRACE(key);
    const HeadlessResult r =
        RunChecked(ScreenId::ConvergingLensScreen, std::string("wait 50\nkey ") + key + "\nwait 50\nstate a\n");
    ASSERT_EQ(r.captures.size(), 1u);
    EXPECT_EQ(r.captures[0].screen, ScreenId::Chapter2Menu);
  }
}

TEST(ObjectImageCycle, OnlyTheExitTestLeavingCallsThePointer) {
  // Diverging lens: shown at entry, hidden by each click, shown on leaving
  // through the exit test; "1" leaves without a call. The menu then shows
  // the pointer once more.
  const std::string clicks = "click 100 100\nwait 1500\nclick 120 100\nwait 1500\n";
  const HeadlessResult viaExitTest = RunChecked(ScreenId::DivergingLensScreen, clicks + "key a\nwait 50\nstate a\n");
  const HeadlessResult viaOne = RunChecked(ScreenId::DivergingLensScreen, clicks + "key 1\nwait 50\nstate a\n");
  ASSERT_EQ(viaExitTest.captures.size(), 1u);
  ASSERT_EQ(viaOne.captures.size(), 1u);
  EXPECT_EQ(viaExitTest.captures[0].screen, ScreenId::Chapter2Menu);
  EXPECT_EQ(viaOne.captures[0].screen, ScreenId::Chapter2Menu);
  // The count goes 0 at entry, then -1 and -2 with the two clicks, as this screen does not show
  // the pointer again after a redraw. The exit test brings it to -1 and the menu to 0; without the
  // exit test's call the menu reaches only -1.
  EXPECT_EQ(PointerCounter(viaExitTest.captures[0]), 0);
  EXPECT_EQ(PointerCounter(viaOne.captures[0]), -1);
}

TEST(ObjectImageCycle, KeyAndClickInOnePassMoveRedrawThenLeave) {
  // Converging lens: the click hides the pointer, leaving hides it again.
  const HeadlessResult r = RunChecked(ScreenId::ConvergingLensScreen,
                               "wait 50\nkey a\nclick 300 260\nwait 500\nstate a\nwait 1000\nstate b\n");
  ASSERT_EQ(r.captures.size(), 2u);
  // The key was typed before the click, yet the screen has not changed 500 ms later: the move, the
  // pause and the redraw all come before the exit test acts on the key.
  EXPECT_EQ(r.captures[0].screen, ScreenId::ConvergingLensScreen);  // in the pause
  EXPECT_EQ(r.captures[1].screen, ScreenId::Chapter2Menu);
  EXPECT_EQ(r.captures[1].globals.objX, 300);
  EXPECT_EQ(r.captures[1].globals.objY, 260);
  EXPECT_EQ(r.captures[1].globals.imageX, 500);  // drawn before leaving
  EXPECT_EQ(r.captures[1].globals.imageY, 140);
  EXPECT_EQ(PointerCounter(r.captures[1]), -1);
}

TEST(ObjectImageCycle, FirstExitTestNeverLeaves) {
  // The menu's key and click are still in the variables when the screen starts.
  const HeadlessResult r = RunChecked(ScreenId::ConvergingLensScreen, "wait 100\nstate a\n", [](Services&, Globals& g) {
    // These values would leave the screen if the first exit test acted on them, since a
    // one-character key does so later. The final keyLen of 0 shows that the first input pass
    // replaced them.
    g.key = "4";
    g.keyLen = 1;
    g.buttons = 1;
  });
  ASSERT_EQ(r.captures.size(), 1u);
  EXPECT_EQ(r.captures[0].screen, ScreenId::ConvergingLensScreen);
  EXPECT_EQ(r.captures[0].globals.keyLen, 0);
}

// The three counters are taken before the click, 500 ms into its pause, and 1500 ms after it, when
// the redraw is done. A click takes the count from 0 to -1; screens that show the pointer on every
// pass return to 0, while those that show it at entry stay at -1.
TEST(ObjectImageCycle, PointerShownHiddenAsEachScreenSays) {
  struct Case {
    ScreenId screen;
    int16_t startX, startY;
    int atStart, inPause, afterRedraw;
  } cases[] = {
      {ScreenId::PlaneMirrorScreen, 260, 80, 0, -1, 0},        // shown at each input pass
      {ScreenId::ConvergingLensScreen, 200, 140, 0, -1, 0},    // shown at each input pass
      {ScreenId::DivergingLensScreen, 200, 140, 0, -1, -1},    // shown at entry only
      {ScreenId::ConvergingMirrorScreen, 200, 140, 0, -1, 0},  // shown at each exit test
      {ScreenId::DivergingMirrorScreen, 200, 140, 0, -1, -1},  // shown at entry only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ScreenName(c.screen));
    const HeadlessResult r = RunChecked(c.screen, "wait 50\nstate a\nclick 300 260\nwait 500\nstate b\nwait 1000\nstate c\n");
    ASSERT_EQ(r.captures.size(), 3u);
    EXPECT_EQ(r.captures[0].globals.objX, c.startX);
    EXPECT_EQ(r.captures[0].globals.objY, c.startY);
    EXPECT_EQ(PointerCounter(r.captures[0]), c.atStart);
    EXPECT_EQ(PointerCounter(r.captures[1]), c.inPause);
    EXPECT_EQ(PointerCounter(r.captures[2]), c.afterRedraw);
    EXPECT_EQ(r.captures[2].screen, c.screen);
  }
}

// The direction is preset to 5, a value no arrow writes, so an untouched field can be told from a
// written one. Left records -1 and Right 1 on the curved mirrors; Up leaves the 5, as do the lens
// and plane mirror screens tested here.
TEST(ObjectImageCycle, CurvedMirrorsRecordTheArrowDirection) {
  auto moveDirAfter = [](ScreenId screen, const char* key) {
    const HeadlessResult r = RunScreen(screen, std::string("wait 50\nkey ") + key + "\nwait 50\nstate a\n",
                                       [](Services&, Globals& g) { g.moveDir = 5; });
    EXPECT_EQ(r.captures.size(), 1u);
    // Zero is none of the expected directions, so a run without a capture also fails the caller's
    // comparison.
    return r.captures.empty() ? 0 : r.captures[0].globals.moveDir;
  };
  EXPECT_EQ(moveDirAfter(ScreenId::ConvergingMirrorScreen, "Left"), -1);
  EXPECT_EQ(moveDirAfter(ScreenId::DivergingMirrorScreen, "Right"), 1);
  EXPECT_EQ(moveDirAfter(ScreenId::DivergingMirrorScreen, "Up"), 5);
  EXPECT_EQ(moveDirAfter(ScreenId::ConvergingLensScreen, "Left"), 5);
  EXPECT_EQ(moveDirAfter(ScreenId::PlaneMirrorScreen, "Right"), 5);
}

// Both captures come 300 ms after their click, less than the one-second pause. A counter of 0
// after the click at x = 500 therefore proves that no pause is running, while x = 480 is accepted
// and read back during its pause, before the redraw.
TEST(ObjectImageCycle, ConvergingMirrorIgnoresClicksOnTheMirrorBand) {
  const HeadlessResult r = RunChecked(ScreenId::ConvergingMirrorScreen,
                               "click 500 150\nwait 300\nstate a\nclick 480 150\nwait 300\nstate b\n");
  ASSERT_EQ(r.captures.size(), 2u);
  EXPECT_EQ(r.captures[0].globals.objX, 200);  // redrawn at once, without the pause
  EXPECT_EQ(r.captures[0].globals.objY, 140);
  EXPECT_EQ(PointerCounter(r.captures[0]), 0);
  EXPECT_EQ(r.captures[1].globals.objX, 480);  // the band's edge is outside it
  EXPECT_EQ(r.captures[1].globals.objY, 150);
}

}  // namespace
}  // namespace lumiere
