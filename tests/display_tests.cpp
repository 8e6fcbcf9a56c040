// The display services: modes, colours, clipping, boxes, lines, fills.
#include <cmath>
#include <numbers>

#include "text/cp437_text.h"
#include "test_support.h"

namespace lumiere {
namespace {

using testing::Surface;

// Scans the whole screen through GetPixel, so a test that pairs an exact total with a few spot
// checks also fails on stray pixels elsewhere.
int CountColour(const Services& sv, int colour) {
  int n = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) n += sv.GetPixel(x, y) == colour;
  return n;
}

TEST(Display, RequestForTheModeInForceChangesNothing) {
  Surface s;
  s.sv.FillBox(10, 10, 20, 20, 4);
  s.sv.SetTextColor(14);
  s.sv.MoveCursor(5, 7);
  s.sv.SetPaletteEntry(4, {1, 2, 3});
  // Mode 12 is already in force, so the pixel, text colour, cursor and palette entry set above
  // must all survive this call.
  s.sv.SetScreenMode(12);
  EXPECT_EQ(s.Pixel(15, 15), 4);
  EXPECT_EQ(s.sv.foreground(), 14);
  EXPECT_EQ(s.sv.cursorRow(), 5);
  EXPECT_EQ(s.sv.cursorColumn(), 7);
  EXPECT_EQ(s.sv.frame().palette[4], (Rgb{1, 2, 3}));
  // A real change clears, resets the palette and the foreground colour.
  s.sv.SetScreenMode(13);
  // The detour through mode 13 makes this a real change; asking for 12 directly would be the no-op
  // checked above.
  s.sv.SetScreenMode(12);
  EXPECT_EQ(s.Pixel(15, 15), 0);
  EXPECT_EQ(s.sv.foreground(), 15);
  EXPECT_EQ(s.sv.frame().palette[4], (Rgb{0xAA, 0, 0}));
}

TEST(Display, ColourAboveFifteenDrawsWhiteAndMinusOneTheForeground) {
  Surface s;
  s.sv.SetPixel(1, 1, 16);
  s.sv.SetPixel(2, 1, 0x10C);  // only the low 8 bits count: 12
  // Has to come before the pixel drawn with -1, which takes whatever foreground is set at that
  // moment.
  s.sv.SetTextColor(9);
  s.sv.SetPixel(3, 1, -1);
  EXPECT_EQ(s.Pixel(1, 1), 15);
  EXPECT_EQ(s.Pixel(2, 1), 12);
  EXPECT_EQ(s.Pixel(3, 1), 9);
  // Reads off the screen give -1, which no colour uses, so they differ from a black pixel (0). Row
  // 480 is the first one below the screen.
  EXPECT_EQ(s.sv.GetPixel(700, 10), -1);
  EXPECT_EQ(s.sv.GetPixel(-1, 10), -1);
  EXPECT_EQ(s.sv.GetPixel(10, 480), -1);
}

TEST(Display, RealPixelCoordinatesRoundToEven) {
  Surface s;
  // Both values are ties: 2.5 goes down to 2 and 3.5 up to 4. Rounding half up would give column
  // 3, and truncation would give row 3.
  s.sv.SetPixel(2.5, 3.5, 7);
  EXPECT_EQ(s.Pixel(2, 4), 7);
  EXPECT_EQ(CountColour(s.sv, 7), 1);
}

TEST(Display, BoxesAreTheSameWhicheverCornerComesFirst) {
  Surface a, b;
  a.sv.FillBox(100, 50, 120, 70, 3);
  b.sv.FillBox(120, 70, 100, 50, 3);
  a.sv.DrawBox(10, 300, 60, 200, 5);
  b.sv.DrawBox(60, 200, 10, 300, 5);
  EXPECT_EQ(a.sv.frame().pixels, b.sv.frame().pixels);
  // Both corners belong to the box, so 100..120 is 21 columns and 50..70 is 21 rows.
  EXPECT_EQ(CountColour(a.sv, 3), 21 * 21);
  EXPECT_EQ(a.Pixel(35, 250), 0);  // an outline only
  EXPECT_EQ(a.Pixel(10, 250), 5);
}

// The pixels of the line as if the screen were unbounded, clipped afterwards.
std::vector<std::pair<int, int>> UnclippedPixels(int x1, int y1, int x2, int y2) {
  std::vector<std::pair<int, int>> pixels;
  // 64 bits are needed for the products below: with a span of 65535, 2 * i * |delta| reaches about
  // 8.6e9.
  const int64_t dx = x2 - x1, dy = y2 - y1;
  const int64_t major = std::max(std::llabs(dx), std::llabs(dy));
  for (int64_t i = 0; i <= major; ++i) {
    // the exact point rounded half up, as the drawing rule states
    auto along = [&](int64_t start, int64_t delta) {
      // A single point has no major axis; returning the start avoids dividing by zero, and the
      // loop still yields that one point.
      if (major == 0) return start;
      // Rounds the distance from the start and applies the sign afterwards, so both directions
      // round alike. For 0,479 to 639,0 at i = 1: (2 * 479 + 639) / 1278 = 1, so y is 478.
      const int64_t num = 2 * i * std::llabs(delta) + major;
      return start + (delta < 0 ? -1 : 1) * (num / (2 * major));
    };
    const int64_t x = along(x1, dx), y = along(y1, dy);
    if (x >= 0 && x < 640 && y >= 0 && y < 480) pixels.emplace_back(int(x), int(y));
  }
  return pixels;
}

TEST(Display, FarLinesAreClippedToTheSamePixelsAsTheUnclippedLine) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // Most cases start or end far outside. The one-point line must give one pixel, and the line
  // starting at column 640 none.
  const Case cases[] = {
      {-32768, -20000, 32767, 30000}, {2950, 3200, 400, 140}, {-2050, -2800, 400, 140},
      {32767, 200, -32768, 201},      {300, -32768, 310, 32767}, {0, 479, 639, 0},
      {-5, 240, 700, 240},            {100, 100, 100, 100},      {640, 0, 1000, 479},
  };
  for (const Case& c : cases) {
    Surface s;
    s.sv.DrawLine(c.x1, c.y1, c.x2, c.y2, 14);
    const auto expected = UnclippedPixels(c.x1, c.y1, c.x2, c.y2);
    // The expected points are distinct because the major coordinate moves by one each step, so an
    // equal count plus the loop below proves the two sets of pixels are the same.
    EXPECT_EQ(CountColour(s.sv, 14), static_cast<int>(expected.size()))
        << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    for (auto [x, y] : expected) ASSERT_EQ(s.Pixel(x, y), 14) << x << "," << y;
  }
}

TEST(Display, FloodFillStopsAtTheOutlineAndTheScreenEdge) {
  Surface s;
  s.sv.FillBox(0, 0, 639, 479, 2);  // something to paint over
  s.sv.DrawBox(100, 100, 200, 150, 1);
  s.sv.FloodFill(150, 120, 8, 1);
  EXPECT_EQ(s.Pixel(150, 120), 8);
  EXPECT_EQ(s.Pixel(101, 101), 8);
  EXPECT_EQ(s.Pixel(100, 120), 1);
  EXPECT_EQ(s.Pixel(99, 120), 2);
  // The outline keeps its colour, leaving columns 101..199 and rows 101..149 inside: 99 by 49.
  EXPECT_EQ(CountColour(s.sv, 8), 99 * 49);
  // Border -1: the paint colour itself bounds the fill.
  s.sv.DrawCircle(400, 300, 30, 11);
  s.sv.FloodFill(400, 300, 11, -1);
  EXPECT_EQ(s.Pixel(400, 300), 11);
  EXPECT_EQ(s.Pixel(400, 340), 2);
  // A seed on the border colour or off the screen fills nothing.
  const auto before = s.sv.frame().pixels;
  // Column 100 is the left side of the box, already in the border colour 1.
  s.sv.FloodFill(100, 120, 5, 1);
  s.sv.FloodFill(-3, 10, 5, 1);
  EXPECT_EQ(s.sv.frame().pixels, before);
}

TEST(Display, AspectAboveOneShortensTheHorizontalHalfAxis) {
  Surface s;
  // The vertical half-axis stays 220 and the horizontal one becomes 220 / 1.1 = 200. The empty
  // angles ask for the full outline.
  s.sv.DrawCircle(320, 240, 220, 15, std::nullopt, std::nullopt, 1.1);
  // The extremes start beyond the opposite edges so the first pixel found replaces them all; with
  // nothing drawn the checks below fail.
  int left = 640, right = -1, top = 480, bottom = -1;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (s.Pixel(x, y) == 15) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  EXPECT_EQ(right - 320, 200);
  EXPECT_EQ(320 - left, 200);
  EXPECT_EQ(bottom - 240, 220);
  EXPECT_EQ(240 - top, 220);
}

TEST(Display, ArcThroughAngleZeroDrawsTheRightHandSide) {
  Surface s;
  // A start greater than the end makes the arc run from 5.3 up through 2 pi, which is angle 0, and
  // on to 1.0. Angles grow counterclockwise, so pi / 2 is at the top.
  s.sv.DrawCircle(320, 240, 100, 15, 5.3, 1.0);
  EXPECT_EQ(s.Pixel(420, 240), 15);  // angle 0
  EXPECT_EQ(s.Pixel(220, 240), 0);   // angle pi
  EXPECT_EQ(s.Pixel(320, 140), 0);   // angle pi / 2
  // A fresh screen, since the first arc has already coloured (420, 240).
  Surface t;
  t.sv.DrawCircle(320, 240, 100, 15, 2.2, 4.1);
  EXPECT_EQ(t.Pixel(220, 240), 15);
  EXPECT_EQ(t.Pixel(420, 240), 0);
}

TEST(Display, MisuseIsAFatalErrorNamingTheOperation) {
  Surface s;
  // Turns the outcome into text: the FatalError's message, or "no error" when the call returns.
  // Other exceptions pass through and fail the test.
  auto message = [](auto&& f) {
    try {
      f();
    } catch (const FatalError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_NE(message([&] { s.sv.MoveCursor(31, 1); }).find("MoveCursor: row 31"), std::string::npos);
  EXPECT_NE(message([&] { s.sv.MoveCursor(1, 81); }).find("column 81"), std::string::npos);
  EXPECT_NE(message([&] { s.sv.SetTextColor(16); }).find("SetTextColor: colour 16"), std::string::npos);
  EXPECT_NE(message([&] { s.sv.DrawCircle(1, 1, 40000, 1); }).find("radius 40000"), std::string::npos);
  EXPECT_NE(message([&] { s.sv.DrawCircle(1, 1, 4, 1, 7.0, 1.0); }).find("angle 7"), std::string::npos);
  // Exactly 2 pi is still accepted, while 7.0 above is past it.
  EXPECT_EQ(message([&] { s.sv.DrawCircle(1, 1, 4, 1, 2 * std::numbers::pi, 1.0); }), "no error");
}

}  // namespace
}  // namespace lumiere
