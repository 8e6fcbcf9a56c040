// Young's slits: the yellow captions, the plotted waves (their first and last
// points, the two-slit envelope and its zeros), the pace and the waits.
#include <set>

#include "test_support.h"

namespace lumiere {
namespace {

using testing::PixelOf;
using testing::RunProgram;
using testing::RunScreen;
using testing::TextRow;

// One pixel column (5 points) every 10 ms: a wave takes 6360 ms to plot.
constexpr int64_t kPlotMs = 6360;

// Screen 2 opens with a mouse read straight after screen 1's last one, which
// the headless clock takes for an idle loop and answers by jumping to the next
// script event; a pointer move 1 ms after the key that ends screen 1 keeps
// that jump to 1 ms.
const char* const kNudge = "wait 1\nmove 600 10\n";

// Without pictures, so that only the program's own drawing is on the screen.
void NoPictures(Services& sv, Globals&) { sv.SetPictureFolder("/nonexistent"); }

std::set<int> GreenRowsOf(const Frame& f, int x) {
  std::set<int> rows;
  for (int y = 0; y < 480; ++y) {
    if (PixelOf(f, x, y) == 10) rows.insert(y);
  }
  return rows;
}

TEST(YoungSlits, OneSlitWaveCaptionsAndEnds) {
  // A key typed during the plot is waiting when the plot ends, so screen 2 follows at once.
  HeadlessResult r = RunScreen(ScreenId::YoungSlitsScreen, "wait 3180\nshot half\nkey x\nwait 3180\nshot full\nwait 40\nstate two\n", NoPictures);
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 3u);
  const Capture& half = r.captures[0];
  const Capture& full = r.captures[1];

  EXPECT_EQ(TextRow(half.text, 22), "Dans une 1ère expérience , un rayon lumineux en lumière monochromatique est     ");
  EXPECT_EQ(TextRow(half.text, 23), "dirigé sur un écran avec une fente . L'écran arrière est éclairé normalement    ");
  EXPECT_EQ(TextRow(half.text, 24), " L'onde lumineuse monochromatique est semblable aux ondes radioélectriques      ");
  EXPECT_EQ(TextRow(half.text, 25), " La vitesse de la lumière est égale à 300.000kms/seconde. Ici ,  2 cm$/sec      ");
  // The captions are yellow: the 'D' at row 22, column 1 has foreground pixels in 14.
  std::set<int> captionColours;
  for (int y = 336; y < 352; ++y)
    for (int x = 0; x < 8; ++x) captionColours.insert(PixelOf(half.frame, x, y));
  EXPECT_EQ(captionColours, (std::set<int>{0, 14}));

  // Half-way through the plot the wave has reached about half of the axis.
  int rightmost = -1;
  for (int x = 0; x < 640; ++x) {
    if (!GreenRowsOf(half.frame, x).empty()) rightmost = x;
  }
  EXPECT_GE(rightmost, 300);
  EXPECT_LE(rightmost, 330);

  const Frame& f = full.frame;
  EXPECT_EQ(GreenRowsOf(f, 0), (std::set<int>{431, 432}));  // t = 1, 2
  EXPECT_EQ(GreenRowsOf(f, 1), (std::set<int>{433, 434, 435, 436, 437}));  // t = 3..7
  EXPECT_EQ(GreenRowsOf(f, 636), (std::set<int>{449}));  // t = 3178..3180, beyond the axis
  EXPECT_TRUE(GreenRowsOf(f, 637).empty());
  EXPECT_EQ(PixelOf(f, 630, 430), 14) << "the axis ends at x = 630";
  EXPECT_NE(PixelOf(f, 631, 430), 14);
  for (int x = 0; x <= 636; ++x) {
    for (int y : GreenRowsOf(f, x)) {
      ASSERT_GE(y, 410) << x;
      ASSERT_LE(y, 450) << x;
    }
  }
  EXPECT_EQ(full.screen, ScreenId::YoungSlitsScreen);
  EXPECT_EQ(r.captures[2].globals.pictureFile, "young21.gif") << "the waiting key ended screen 1";
}

TEST(YoungSlits, TwoSlitWaveHasDarkZonesAndStaysBelowTheText) {
  HeadlessResult r = RunScreen(ScreenId::YoungSlitsScreen,
                               "wait 7000\nkey Enter\n" + std::string(kNudge) + "wait " + std::to_string(kPlotMs + 100) + "\nshot full\n", NoPictures);
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 1u);
  const Capture& c = r.captures[0];
  EXPECT_EQ(TextRow(c.text, 21), "Dans une 2ème expérience , le rayon lumineux en lumière monochromatique est     ");
  EXPECT_EQ(TextRow(c.text, 22), "  dirigé sur un écran avec deux fentes . Sur l'écran arrière alternent          ");
  EXPECT_EQ(TextRow(c.text, 23), "des zones très claires et des zones sombres : il y a interférence ,les ondes de ");
  EXPECT_EQ(TextRow(c.text, 24), "lumière s'additionnent et s'annulent suivant la distance entre écran et fentes  ");

  const Frame& f = c.frame;
  int top = 480, bottom = 0;
  for (int x = 0; x <= 636; ++x) {
    for (int y : GreenRowsOf(f, x)) {
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  EXPECT_EQ(top, 390);
  EXPECT_EQ(bottom, 470);
  // The envelope 40 sin(t / 400) vanishes near x = 251 and x = 503: the wave lies on the axis.
  for (int x : {250, 251, 252, 502, 503, 504}) EXPECT_EQ(GreenRowsOf(f, x), (std::set<int>{430})) << x;
  // Between them, near x = 377, it swings to its full height again.
  int swing = 0;
  for (int x = 360; x <= 395; ++x) {
    for (int y : GreenRowsOf(f, x)) swing = std::max(swing, std::abs(y - 430));
  }
  EXPECT_GE(swing, 38);
}

TEST(YoungSlits, EachScreenWaitsForTheLearner) {
  // No input: screen 1 stays after its plot. A button held when screen 2's
  // plot ends leaves at once, and the yellow text colour stays in force.
  // Screen 2 starts at 9001 ms (see kNudge) and ends its plot at 15361 ms.
  HeadlessResult r = RunScreen(ScreenId::YoungSlitsScreen,
                               "wait 8990\nstate one\nwait 10\npress left\nwait 1\nrelease left\nwait 3000\npress left\n"
                               "wait 3349\nstate a\nwait 20\nstate b\n");
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 3u);
  EXPECT_EQ(r.captures[0].screen, ScreenId::YoungSlitsScreen);
  EXPECT_EQ(r.captures[0].globals.pictureFile, "young11.gif");
  EXPECT_EQ(r.captures[1].screen, ScreenId::YoungSlitsScreen);
  EXPECT_EQ(r.captures[2].screen, ScreenId::Chapter1Menu);
  EXPECT_NE(r.captures[2].state.find("\"foreground\": 14,"), std::string::npos);
}

TEST(YoungSlits, FromTheChapterMenuAndBack) {
  HeadlessResult r =
      RunProgram("wait 4000\nkey 1\nwait 1500\nkey 3\nwait 1100\nstate a\nwait 7000\nkey 1\n" + std::string(kNudge) +
                 "wait 7000\nkey 2\nwait 100\nstate b\n");
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 2u);
  EXPECT_EQ(r.captures[0].screen, ScreenId::YoungSlitsScreen);
  EXPECT_EQ(r.captures[1].screen, ScreenId::Chapter1Menu);
}

}  // namespace
}  // namespace lumiere
