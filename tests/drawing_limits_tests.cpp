// Every drawing operation on extreme int and real inputs: what is on screen
// is drawn and the rest clipped, with no overflow, and a real that is NaN or
// infinite is a FatalError naming the operation and the value. Meant to run
// under the sanitizers, which catch an overflow the pixels would not show.
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "services/figures.h"
#include "test_support.h"

namespace lumiere {
namespace {

using testing::Surface;

// The distance between these two does not fit in an int, so a drawing step that subtracts such
// coordinates has to widen them first.
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each case must draw in colour 14 only, because that is the colour counted afterwards; leaving
// out the last field means that no error is expected.
struct Case {
  const char* what;
  std::function<void(Surface&)> draw;  // draws in colour 14 on a cleared screen
  int yellow;                          // pixels of colour 14 afterwards
  const char* error = "";              // the whole FatalError message; empty: none may be thrown
};

// Reads the stored pixels directly, so the count does not rely on GetPixel and its own range
// check.
int Yellow(const Surface& s) {
  int n = 0;
  for (uint8_t p : s.sv.frame().pixels) n += p == 14;
  return n;
}

// Runs the drawing step as well as reporting on it. An empty result means it returned normally;
// only FatalError is caught.
std::string ErrorOf(const Case& c, Surface& s) {
  try {
    c.draw(s);
  } catch (const FatalError& e) {
    return e.what();
  }
  return "";
}

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // A new screen for each case, so pixels from one cannot add to the count of the next.
    Surface s;
    // Has to come before the count, since this call does the drawing. In the error cases the
    // expected count of 0 also requires that the bad value is refused before any pixel is set.
    EXPECT_EQ(ErrorOf(c, s), c.error) << c.what;
    EXPECT_EQ(Yellow(s), c.yellow) << c.what;
  }
}

// Counts for lines follow from what crosses the screen: y = x meets all 480 rows, while y = -1 - x
// has no point with both coordinates at 0 or more. From column 320 to the right edge there are 320
// pixels.
TEST(DrawingLimits, LinesAndBoxes) {
  // An outline shows only the sides that are on screen. The box from the origin has its top row
  // (640) and left column (480) visible, sharing one corner, hence 640 + 479. With its top at row
  // 10 and both sides far out, only 640 pixels remain.
  RunCases({
      {"line across row 0", [](Surface& s) { s.sv.DrawLine(kMin, 0, kMax, 0, 14); }, 640},
      {"line y = x", [](Surface& s) { s.sv.DrawLine(kMin, kMin, kMax, kMax, 14); }, 480},
      {"line y = x backwards", [](Surface& s) { s.sv.DrawLine(kMax, kMax, kMin, kMin, 14); }, 480},
      {"line y = -1 - x", [](Surface& s) { s.sv.DrawLine(kMin, kMax, kMax, kMin, 14); }, 0},
      {"line down column 0", [](Surface& s) { s.sv.DrawLine(0, kMin, 0, kMax, 14); }, 480},
      {"line from the centre to the right", [](Surface& s) { s.sv.DrawLine(320, 240, kMax, 240, 14); }, 320},
      {"one point far away", [](Surface& s) { s.sv.DrawLine(kMax, kMin, kMax, kMin, 14); }, 0},
      {"box round everything", [](Surface& s) { s.sv.DrawBox(kMin, kMin, kMax, kMax, 14); }, 0},
      {"box from the origin", [](Surface& s) { s.sv.DrawBox(0, 0, kMax, kMax, 14); }, 640 + 479},
      {"box whose top is row 10", [](Surface& s) { s.sv.DrawBox(kMax, kMax, kMin, 10, 14); }, 640},
      {"filled box over everything", [](Surface& s) { s.sv.FillBox(kMax, kMin, kMin, kMax, 14); }, 640 * 480},
      {"filled box beyond the right", [](Surface& s) { s.sv.FillBox(kMax, 0, kMax, kMax, 14); }, 0},
      {"thick ray near the int limit", [](Surface& s) { DrawThickRay(s.sv, kMax - 1, 0, kMax - 1, 479, 14, 5); }, 0},
      {"thick ray across rows 1 to 3", [](Surface& s) { DrawThickRay(s.sv, kMin, 0, kMax, 0, 14, 3); }, 3 * 640},
      {"panel over everything",
       [](Surface& s) { DrawPanel(s.sv, s.g, kMin, kMin, kMax, kMax, {14, 14, 14, 14}, kMax); }, 640 * 480},
      {"flood fill seeded far away", [](Surface& s) { s.sv.FloodFill(kMin, kMax, 14, 14); }, 0},
  });
}

TEST(DrawingLimits, PixelsAndPictures) {
  // One row of 640 pixels serves every picture: the cases pass 0 as the last argument of
  // BlitPixels, so each picture row reads the same bytes. Being static, it can be used by the
  // lambdas without a capture. Clipping must come before reading, as the widths and heights given
  // go far beyond this array.
  static const std::array<uint8_t, 640> row = [] {
    std::array<uint8_t, 640> r{};
    r.fill(14);
    return r;
  }();
  // Finite coordinates, however large, are clipped silently; only NaN and the infinities are
  // errors. 2^31 is one past the int maximum, so it must be range-checked before conversion. The
  // picture from far above starts at kMin + 10 and is kMax rows tall, so its last row is kMin + 10
  // + kMax - 1 = 8, which leaves rows 0 to 8 visible. At column 5, 635 columns fit.
  RunCases({
      {"pixel at 1e300", [](Surface& s) { s.sv.SetPixel(1e300, 0, 14); }, 0},
      {"pixel at -1e300", [](Surface& s) { s.sv.SetPixel(5, -1e300, 14); }, 0},
      {"pixel at 2^31", [](Surface& s) { s.sv.SetPixel(2147483648.0, 2147483648.0, 14); }, 0},
      {"pixel at -0.4 rounds to 0", [](Surface& s) { s.sv.SetPixel(-0.4, -0.4, 14); }, 1},
      {"pixel at x NaN", [](Surface& s) { s.sv.SetPixel(kNaN, 0, 14); }, 0, "SetPixel: x nan is not a finite number"},
      {"pixel at y infinity", [](Surface& s) { s.sv.SetPixel(0, kInf, 14); }, 0, "SetPixel: y inf is not a finite number"},
      {"pixel at x minus infinity", [](Surface& s) { s.sv.SetPixel(-kInf, 0, 14); }, 0, "SetPixel: x -inf is not a finite number"},
      {"pixel read far away", [](Surface& s) { s.sv.SetPixel(0, 0, s.sv.GetPixel(kMax, kMin) == -1 ? 14 : 0); }, 1},
      {"picture wider than the int range allows",
       [](Surface& s) { s.sv.BlitPixels(5, 0, kMax, 1, row.data(), 0); }, 635},
      {"picture from far above, rows repeated",
       [](Surface& s) { s.sv.BlitPixels(0, kMin + 10, 640, kMax, row.data(), 0); }, 9 * 640},
      {"picture taller than the screen", [](Surface& s) { s.sv.BlitPixels(0, 0, 640, kMax, row.data(), 0); },
       640 * 480},
      {"picture ending left of the screen", [](Surface& s) { s.sv.BlitPixels(kMin, 0, kMax, 1, row.data(), 0); }, 0},
      {"picture far below and right",
       [](Surface& s) { s.sv.BlitPixels(kMax, kMax, kMax, kMax, row.data(), 0); }, 0},
  });
}

// NaN compares false with everything, so a plain test for being too small or too large would let
// it through; these cases require it to be refused for radius, aspect and angles alike.
TEST(DrawingLimits, CirclesAndArcs) {
  // An extreme aspect flattens one half-axis to 0 and keeps the other at 100: 1e300 leaves rows
  // 140..340 and 1e-300 columns 220..420, each 201 pixels. A negative aspect draws nothing but is
  // no error. Non-finite angles get the out-of-range message, not the one about finite numbers.
  RunCases({
      {"circle centred at the int maximum", [](Surface& s) { s.sv.DrawCircle(kMax, kMax, 32767, 14); }, 0},
      {"circle centred at the int minimum", [](Surface& s) { s.sv.DrawCircle(kMin, kMin, 32767, 14); }, 0},
      {"circle reaching towards the screen", [](Surface& s) { s.sv.DrawCircle(kMin + 100, 240, 32767, 14); }, 0},
      {"radius NaN", [](Surface& s) { s.sv.DrawCircle(320, 240, kNaN, 14); }, 0, "DrawCircle: radius nan is outside 0..32767"},
      {"radius infinity", [](Surface& s) { s.sv.DrawCircle(320, 240, kInf, 14); }, 0, "DrawCircle: radius inf is outside 0..32767"},
      {"radius -1e300", [](Surface& s) { s.sv.DrawCircle(320, 240, -1e300, 14); }, 0, "DrawCircle: radius -1e+300 is outside 0..32767"},
      {"aspect NaN", [](Surface& s) { s.sv.DrawCircle(320, 240, 100, 14, {}, {}, kNaN); }, 0,
       "DrawCircle: aspect nan is not a finite number"},
      {"aspect infinity", [](Surface& s) { s.sv.DrawCircle(320, 240, 100, 14, {}, {}, kInf); }, 0,
       "DrawCircle: aspect inf is not a finite number"},
      {"aspect 1e300: a vertical stroke", [](Surface& s) { s.sv.DrawCircle(320, 240, 100, 14, {}, {}, 1e300); },
       201},
      {"aspect 1e-300: a horizontal stroke", [](Surface& s) { s.sv.DrawCircle(320, 240, 100, 14, {}, {}, 1e-300); },
       201},
      {"aspect -1e300: nothing", [](Surface& s) { s.sv.DrawCircle(320, 240, 100, 14, {}, {}, -1e300); }, 0},
      {"arc start NaN", [](Surface& s) { s.sv.DrawCircle(320, 240, 100, 14, kNaN, 1.0); }, 0,
       "DrawCircle: arc angle nan is beyond +-2 pi"},
      {"arc end minus infinity", [](Surface& s) { s.sv.DrawCircle(320, 240, 100, 14, 1.0, -kInf); }, 0,
       "DrawCircle: arc angle -inf is beyond +-2 pi"},
  });
}

}  // namespace
}  // namespace lumiere
