// The microscope: the final image over the whole focusing range, the sharp
// band, the traces the poll leaves above the cleared band, the exits.
#include <string>
#include <vector>

#include "instrument_checks.h"
#include "test_support.h"

namespace lumiere {
namespace {

using testing::PixelOf;
using testing::RunScreen;
using testing::TextAt;

// The object at 493 on entry; the label under the objective.
const testing::Instrument kMicroscope{.screen = ScreenId::MicroscopeScreen,
                                      .menuKey = '3',
                                      .position = &Globals::objX,
                                      .entryPosition = 493,
                                      .labelRow = 19,
                                      .labelColumn = 9};

HeadlessResult RunMicroscope(const std::string& script) { return RunScreen(kMicroscope.screen, script); }

std::string Keys(const char* key, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += std::string("key ") + key + "\nwait 20\nstate s\n";
  return s;
}

TEST(Microscope, EntryIsSharpWithTheRayLeavingTheEyepieceAt176) {
  HeadlessResult r = RunMicroscope("wait 10\nstate s\n");
  ASSERT_EQ(r.status, 0) << r.error;
  const Capture& c = r.captures[0];
  EXPECT_EQ(c.screen, ScreenId::MicroscopeScreen);
  EXPECT_EQ(c.globals.objX, 493);
  EXPECT_EQ(c.globals.objY, 220);
  EXPECT_EQ(c.globals.imageX, 3);
  EXPECT_EQ(c.globals.imageY, 366);
  EXPECT_EQ(c.globals.microscope.exitRayY, 176);
  EXPECT_EQ(TextAt(c.text, 19, 9, 11), "IMAGE NETTE");
  EXPECT_EQ(TextAt(c.text, 2, 32, 10), "MICROSCOPE");
  EXPECT_EQ(TextAt(c.text, 7, 49, 32), "près du plan focal de l'oculaire");
  EXPECT_EQ(TextAt(c.text, 27, 31, 47), "Pour retour au MENU tapez une touche ou cliquez");
  const Frame& f = c.frame;
  EXPECT_EQ(PixelOf(f, 639, 176), 15);                // the ray leaving the eyepiece
  for (int x = 3; x <= 6; ++x) EXPECT_EQ(PixelOf(f, x, 300), 14);  // final image bar
  EXPECT_EQ(PixelOf(f, 5, 366), 14);                  // from the tip
  EXPECT_EQ(PixelOf(f, 5, 367), 0);
  EXPECT_EQ(PixelOf(f, 494, 210), 2);                 // intermediate image
  EXPECT_EQ(PixelOf(f, 94, 198), 12);                 // very small object
  EXPECT_EQ(PixelOf(f, 103, 195), 10);                // objective
  EXPECT_EQ(PixelOf(f, 560, 165), 11);                // eyepiece
  EXPECT_EQ(PixelOf(f, 230, 10), 9);                  // title panel
  EXPECT_EQ(PixelOf(f, 476, 200), 15);                // focus circle, left side
  EXPECT_EQ(PixelOf(f, 480, 200), 15);                // and the axis through it
  EXPECT_EQ(PixelOf(f, 480, 198), 0);
  EXPECT_NE(c.state.find("\"pointerCounter\": -1"), std::string::npos);
}

TEST(Microscope, FinalImageOverTheWholeRangeAndTheSharpBand) {
  // From 493: eight left arrows down to 485 (and one more, clamped), then
  // fifteen right arrows up to 500 (and one more, clamped).
  HeadlessResult r = RunMicroscope(Keys("Left", 9) + Keys("Right", 16));
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 25u);
  const int expectedImageX[16] = {-6, -5, -3, -2, -1, 0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11};
  std::vector<const Capture*> at(16, nullptr);
  for (const Capture& c : r.captures) {
    const int objX = c.globals.objX;
    ASSERT_GE(objX, 485);
    ASSERT_LE(objX, 500);
    at[objX - 485] = &c;
  }
  EXPECT_EQ(r.captures[7].globals.objX, 485);
  EXPECT_EQ(r.captures[8].globals.objX, 485);
  EXPECT_EQ(r.captures[24].globals.objX, 500);
  int previousImageY = 0;
  for (int objX = 485; objX <= 500; ++objX) {
    SCOPED_TRACE("objX " + std::to_string(objX));
    ASSERT_NE(at[objX - 485], nullptr);
    const Capture& c = *at[objX - 485];
    EXPECT_EQ(c.globals.imageX, expectedImageX[objX - 485]);
    EXPECT_GE(c.globals.imageY, previousImageY);
    previousImageY = c.globals.imageY;
    const bool sharp = objX >= 491 && objX <= 495;
    // Rays may cross the end of the label; its first letters tell which it is.
    EXPECT_EQ(TextAt(c.text, 19, 9, 8), sharp ? "IMAGE NE" : "IMAGE FL");
    // The yellow final image bar only when sharp; the intermediate image in green.
    const int barX = c.globals.imageX + 1;
    if (barX >= 0) {
      EXPECT_EQ(PixelOf(c.frame, barX, 320) == 14, sharp);
    }
    EXPECT_EQ(PixelOf(c.frame, objX + 1, 215), 2);
    EXPECT_EQ(PixelOf(c.frame, objX - 1, 215), 0);
  }
  EXPECT_EQ(at[0]->globals.imageY, 351);
  EXPECT_EQ(at[15]->globals.imageY, 383);
}

TEST(Microscope, BlurredRaysMissEachOther) {
  // At 490 the two rays towards the eyepiece start 15 pixels apart and no bar is drawn.
  HeadlessResult r = RunMicroscope(Keys("Left", 3));
  ASSERT_EQ(r.status, 0) << r.error;
  const Capture& c = r.captures[2];
  ASSERT_EQ(c.globals.objX, 490);
  EXPECT_EQ(c.globals.imageX, 0);
  const int y = c.globals.imageY;
  EXPECT_EQ(PixelOf(c.frame, 0, y), 15);
  EXPECT_EQ(PixelOf(c.frame, 0, y - 15), 15);
  EXPECT_EQ(PixelOf(c.frame, 559, 200), 15);  // the upper ray reaches the eyepiece centre
  EXPECT_NE(PixelOf(c.frame, 1, 300), 14);
}

TEST(Microscope, TracesAboveTheClearedBandStayWhenTheImageMoves) {
  // At 493 the exit ray ends at (639, 176); after moving to 497 (blurred)
  // the band y 198..385 is cleared and redrawn, but the trace above stays.
  HeadlessResult r = RunMicroscope("wait 10\nstate a\n" + Keys("Right", 4));
  ASSERT_EQ(r.status, 0) << r.error;
  const Capture& before = r.captures[0];
  const Capture& after = r.captures[4];
  ASSERT_EQ(after.globals.objX, 497);
  EXPECT_EQ(PixelOf(after.frame, 639, 176), 15);
  int kept = 0;
  for (int y = 0; y < 198; ++y)
    for (int x = 560; x < 640; ++x) kept += PixelOf(after.frame, x, y) == 15 && PixelOf(before.frame, x, y) == 15;
  EXPECT_GT(kept, 70);
  // Inside the band the old drawing is gone: the final image bar at x 3..6.
  EXPECT_EQ(PixelOf(before.frame, 4, 300), 14);
  EXPECT_EQ(PixelOf(after.frame, 4, 300), 0);
  EXPECT_EQ(TextAt(after.text, 19, 9, 8), "IMAGE FL");
}

TEST(Microscope, KeysAndButtonsThatLeaveAndArrowsThatOnlyRedraw) {
  testing::CheckExits(kMicroscope, {
                                       {"click 300 300", ScreenId::Chapter4Menu},
                                       {"click 300 300 right", ScreenId::Chapter4Menu},
                                       {"click 300 300 middle", ScreenId::Chapter4Menu},
                                       {"key Enter", ScreenId::Chapter4Menu},
                                       {"key 1", ScreenId::Chapter4Menu},
                                       {"key z", ScreenId::Chapter4Menu},
                                       {"key Up", ScreenId::MicroscopeScreen},
                                       {"key Down", ScreenId::MicroscopeScreen},
                                       {"key F5", ScreenId::MicroscopeScreen},
                                   });
}

TEST(Microscope, FromTheChapterFourMenuAndBack) {
  testing::CheckFromTheMenuAndBack(
      kMicroscope, {.moves = "key Left\nwait 100\nkey Left\nwait 100\nkey Left\nwait 100\n",
                    .leave = "key Enter",
                    .labelAfterMoves = "IMAGE FL",
                    .labelAtEntry = "IMAGE NETTE"});
}

}  // namespace
}  // namespace lumiere
