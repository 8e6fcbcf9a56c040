// The Galilean telescope: the final image for eyepiece positions across the
// range, the guard at d = 25, the labels that follow the eyepiece, the
// eyepiece's shape, the exits.
#include <string>

#include "instrument_checks.h"
#include "test_support.h"

namespace lumiere {
namespace {

using testing::PixelOf;
using testing::RunScreen;
using testing::TextAt;
using testing::TextRow;

// The eyepiece at 508 on entry; the label under the eyepiece.
const testing::Instrument kTelescope{.screen = ScreenId::GalileanTelescopeScreen,
                                     .menuKey = '5',
                                     .position = &Globals::elemX,
                                     .entryPosition = 508,
                                     .labelRow = 20,
                                     .labelColumn = 35};

HeadlessResult RunTelescope(const std::string& script) { return RunScreen(kTelescope.screen, script); }

// `count` presses of `key`, a state after the last one.
std::string Presses(const char* key, int count) {
  // The 20 ms after each key puts the presses at separate moments. Presses("Left", 1) gives "key
  // Left", "wait 20", "state s"; with a count of 0 only the state line is left.
  std::string s;
  for (int i = 0; i < count; ++i) s += std::string("key ") + key + "\nwait 20\n";
  return s + "state s\n";
}

// The first column (from 1) where `word` is read on `row`, 0 if nowhere.
int ColumnOf(const std::string& text, int row, const std::string& word) {
  // Columns count from 1, which leaves 0 free to mean "not found". The width passed on is
  // word.size(), a number of bytes, so the words searched for must be plain ASCII.
  for (int column = 1; column <= 80; ++column)
    if (TextAt(text, row, column, static_cast<int>(word.size())) == word) return column;
  return 0;
}

TEST(GalileanTelescope, FinalImageForEyepiecePositions) {
  struct Case {
    std::string keys;
    int elemX, imageX, imageY;
    bool sharp, barShown;
  };
  // One press moves the eyepiece by 2: 4 presses from 508 give 500, and 60 would give 388 but for
  // the stop at 400. The positions fit v = 25 d / (d - 25) with d = 535 - elemX, imageX = elemX -
  // v and imageY = 200 - 30 v / d. At 506, d is 29 and v is 181.25, so the tip is at 324.75 and
  // 12.5, rounded to 325 and 12 (halves go to even).
  const Case cases[] = {
      {"", 508, 170, -175, false, false},
      {Presses("Left", 1), 506, 325, 12, true, true},
      {Presses("Left", 4), 500, 412, 125, true, true},
      {Presses("Left", 29), 450, 415, 188, true, true},
      {Presses("Left", 54), 400, 369, 193, true, true},
      {Presses("Left", 60), 400, 369, 193, true, true},  // stops at 400
      {Presses("Right", 1), 510, 172, -205, false, false},
      {Presses("Right", 2), 510, 172, -205, false, false},
  };
  for (const Case& k : cases) {
    // The entry case has no keys and so no state of its own; the state line added here serves
    // every case, and back() below picks it rather than the one Presses writes.
    HeadlessResult r = RunTelescope(k.keys + "wait 20\nstate s\n");
    ASSERT_EQ(r.status, 0) << r.error;
    const Capture& c = r.captures.back();
    SCOPED_TRACE("elemX " + std::to_string(k.elemX));
    EXPECT_EQ(c.screen, ScreenId::GalileanTelescopeScreen);
    EXPECT_EQ(c.globals.elemX, k.elemX);
    EXPECT_EQ(c.globals.imageX, k.imageX);
    EXPECT_EQ(c.globals.imageY, k.imageY);
    // Both labels are 11 cells long, so one read of fixed width tells them apart.
    EXPECT_EQ(TextAt(c.text, 20, 35, 11), k.sharp ? "IMAGE NETTE" : "IMAGE FLOUE");
    // The yellow bar runs from the tip down to the axis (the ray drawn last
    // may cross its top); nothing else is yellow.
    int yellow = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        // The whole screen is scanned, so a yellow pixel outside the four columns of the bar fails
        // wherever it lies.
        if (PixelOf(c.frame, x, y) != 14) continue;
        ++yellow;
        EXPECT_TRUE(x >= k.imageX && x <= k.imageX + 3 && y >= k.imageY && y <= 200) << x << "," << y;
      }
    }
    if (k.barShown) {
      // Starting 3 rows below the tip leaves out the part a ray may cross. For elemX 506 this
      // checks column 326 from row 15 to the axis at row 200.
      for (int y = k.imageY + 3; y <= 200; ++y) EXPECT_EQ(PixelOf(c.frame, k.imageX + 1, y), 14) << y;
    } else {
      EXPECT_EQ(yellow, 0);
    }
  }
}

TEST(GalileanTelescope, AtD25TheImageDistanceKeepsItsValueFrom508) {
  // Each Presses ends with its own state line, so there are three captures: at entry, after the
  // first Right, and after a second one that finds the eyepiece already at its limit.
  HeadlessResult r = RunTelescope("wait 20\nstate a\n" + Presses("Right", 1) + Presses("Right", 1));
  ASSERT_EQ(r.status, 0) << r.error;
  ASSERT_EQ(r.captures.size(), 3u);
  EXPECT_FLOAT_EQ(r.captures[0].globals.d, 27.0f);
  // 25 * 27 / (27 - 25) = 337.5. At d = 25 the same division would be by zero, so the loop below
  // expects this value to remain.
  EXPECT_FLOAT_EQ(r.captures[0].globals.galileanTelescope.v, 337.5f);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(r.captures[i].globals.elemX, 510);
    EXPECT_FLOAT_EQ(r.captures[i].globals.d, 25.0f);
    EXPECT_FLOAT_EQ(r.captures[i].globals.galileanTelescope.v, 337.5f);
    // The height still follows the new d although v is kept: 337.5 / 25 = 13.5, and 200 - 30 *
    // 13.5 = -205, against -175 at entry.
    EXPECT_EQ(r.captures[i].globals.imageY, -205);
  }
}

TEST(GalileanTelescope, OffScreenImageLeavesOnlyTheRayThroughTheEyepieceCentre) {
  HeadlessResult r = RunTelescope("wait 20\nstate s\n");
  ASSERT_EQ(r.status, 0) << r.error;
  const Frame& f = r.captures[0].frame;
  // The line from (170, -175) to (535, 230) enters at the top edge near x 328.
  int top = -1;
  // The last match wins, so `top` is the rightmost light-cyan pixel of the top row. The line
  // crosses y = 0 at 170 + 365 * 175 / 405, about 327.7.
  for (int x = 0; x < 640; ++x)
    if (PixelOf(f, x, 0) == 11) top = x;
  EXPECT_NEAR(top, 328, 1);
  EXPECT_EQ(PixelOf(f, 400, 3), 0);
  // The other light-cyan rays: along y 230 to the eyepiece, and from the far object.
  EXPECT_EQ(PixelOf(f, 520, 230), 11);
  EXPECT_EQ(PixelOf(f, 20, 230), 11);
  EXPECT_EQ(PixelOf(f, 0, 192), 11);
  EXPECT_EQ(PixelOf(f, 536, 215), 10);  // intermediate image
  EXPECT_EQ(PixelOf(f, 102, 150), 13);  // objective
  EXPECT_EQ(PixelOf(f, 75, 40), 3);     // title panel
}

TEST(GalileanTelescope, LabelsFollowTheEyepiece) {
  struct Case {
    std::string keys;
    int focRight, focLeft, eyepiece;  // columns
  };
  // The expected columns fit pixels divided by 8: (elemX + 25) / 8 and (elemX - 25) / 8 for the
  // focal points, (elemX - 10) / 8 for the eyepiece. At 508 these are 66.6, 60.4 and 62.25, hence
  // 67, 60 and 62.
  const Case cases[] = {
      {"wait 20\nstate s\n", 67, 60, 62},
      {Presses("Right", 1), 67, 61, 62},  // 62.5 rounds to even
      {Presses("Left", 19), 62, 0, 58},  // 470: 57.5 rounds to even
  };
  for (const Case& k : cases) {
    HeadlessResult r = RunTelescope(k.keys);
    ASSERT_EQ(r.status, 0) << r.error;
    const std::string& text = r.captures.back().text;
    SCOPED_TRACE("elemX " + std::to_string(r.captures.back().globals.elemX));
    EXPECT_EQ(ColumnOf(text, 12, "Foc"), k.focRight);
    if (k.focLeft > 0) {  // 0: crossed by the rays
      EXPECT_EQ(ColumnOf(text, 14, "Foc"), k.focLeft);
    }
    EXPECT_EQ(ColumnOf(text, 16, "OCULAIRE"), k.eyepiece);
    // These labels stay in the same cells for every eyepiece position. The width of 10 counts
    // characters, not bytes: the accented letter takes two bytes in UTF-8.
    EXPECT_EQ(TextAt(text, 12, 1, 10), "Objet visé");
    EXPECT_EQ(TextAt(text, 14, 1, 10), "à l'infini");
    EXPECT_EQ(TextAt(text, 18, 56, 18), "Foc = Foyers de la");
    EXPECT_EQ(TextAt(text, 4, 14, 18), "LUNETTE de GALILEE");
  }
}

TEST(GalileanTelescope, EyepieceHasAHollowLeftFace) {
  // Light red, or light cyan where a ray drawn afterwards crosses it.
  auto Lens = [](int colour) { return colour == 12 || colour == 11; };
  // The shape is checked at entry and at 450, after 29 presses, with offsets taken from elemX, so
  // a part left behind by a move would show.
  for (const std::string& keys : {std::string("wait 20\nstate s\n"), Presses("Left", 29)}) {
    HeadlessResult r = RunTelescope(keys);
    ASSERT_EQ(r.status, 0) << r.error;
    const Capture& c = r.captures.back();
    const int e = c.globals.elemX;
    SCOPED_TRACE("elemX " + std::to_string(e));
    // In these seven columns the glass is in two pieces, above and below a gap that narrows to the
    // right: rows 166 to 234 are open at j = -5, but only 196 to 204 at j = 1. Rays may pass
    // through the gap, so it is tested for "not light red" rather than for black.
    for (int j = -5; j <= 1; ++j) {
      EXPECT_TRUE(Lens(PixelOf(c.frame, e + j, 165))) << j;
      EXPECT_TRUE(Lens(PixelOf(c.frame, e + j, 190 + 5 * j))) << j;
      EXPECT_TRUE(Lens(PixelOf(c.frame, e + j, 210 - 5 * j))) << j;
      for (int y = 191 + 5 * j; y <= 209 - 5 * j; ++y) EXPECT_NE(PixelOf(c.frame, e + j, y), 12) << j << "," << y;
      EXPECT_EQ(PixelOf(c.frame, e + j, 164), 0) << j;
      EXPECT_EQ(PixelOf(c.frame, e + j, 236), 0) << j;
    }
    // From here to the right edge the glass is solid over its full height, rows 165 to 235.
    for (int j = 2; j <= 5; ++j) {
      for (int y = 165; y <= 235; ++y) EXPECT_TRUE(Lens(PixelOf(c.frame, e + j, y))) << j << "," << y;
    }
    EXPECT_EQ(PixelOf(c.frame, e - 6, 170), 0);
    EXPECT_EQ(PixelOf(c.frame, e + 6, 170), 0);
    // The focal points, 25 pixels either side.
    EXPECT_EQ(PixelOf(c.frame, e - 25, 198), 15);
    EXPECT_EQ(PixelOf(c.frame, e + 25, 202), 15);
  }
}

TEST(GalileanTelescope, ArrowsUpAndDownDoNothingAndEverythingElseLeaves) {
  // Home is expected to stay on the screen just as Up and Down do, while a digit leaves for the
  // chapter menu like any other key listed.
  testing::CheckExits(kTelescope, {
                                      {"click 300 300", ScreenId::Chapter4Menu},
                                      {"click 300 300 right", ScreenId::Chapter4Menu},
                                      {"click 300 300 middle", ScreenId::Chapter4Menu},
                                      {"key Enter", ScreenId::Chapter4Menu},
                                      {"key q", ScreenId::Chapter4Menu},
                                      {"key 1", ScreenId::Chapter4Menu},
                                      {"key Up", ScreenId::GalileanTelescopeScreen},
                                      {"key Down", ScreenId::GalileanTelescopeScreen},
                                      {"key Home", ScreenId::GalileanTelescopeScreen},
                                  });
}

TEST(GalileanTelescope, FromTheChapterFourMenuAndBack) {
  // One Left takes the eyepiece from 508 to 506, enough to turn the label from FLOUE to NETTE, so
  // the two labels tell a moved eyepiece from one at its entry position.
  testing::CheckFromTheMenuAndBack(kTelescope, {.moves = "key Left\nwait 100\n",
                                                .leave = "key a",
                                                .labelAfterMoves = "IMAGE NETTE",
                                                .labelAtEntry = "IMAGE FLOUE"});
}

}  // namespace
}  // namespace lumiere
