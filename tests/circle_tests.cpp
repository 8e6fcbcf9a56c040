// The arc and ellipse rules the curved mirrors stand on: the half-axes of the
// aspect rule, arcs that keep to their side and run without a gap, small
// circles that hold a fill, and the two mirror crescents closed at both tips.
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "test_support.h"

namespace lumiere {
namespace {

using testing::Surface;
using Pixels = std::vector<std::pair<int, int>>;

Pixels PixelsOf(const Surface& s, int colour) {
  Pixels out;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (s.Pixel(x, y) == colour) out.emplace_back(x, y);
  return out;
}

// Number of 8-connected pieces the pixels form.
int Pieces(const Pixels& pixels) {
  std::vector<std::vector<int>> id(480, std::vector<int>(640, -1));
  for (auto [x, y] : pixels) id[y][x] = 0;
  int pieces = 0;
  for (auto [x0, y0] : pixels) {
    if (id[y0][x0] != 0) continue;
    ++pieces;
    std::vector<std::pair<int, int>> stack{{x0, y0}};
    id[y0][x0] = pieces;
    while (!stack.empty()) {
      auto [x, y] = stack.back();
      stack.pop_back();
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= 640 || ny >= 480 || id[ny][nx] != 0) continue;
          id[ny][nx] = pieces;
          stack.emplace_back(nx, ny);
        }
    }
  }
  return pieces;
}

TEST(Circle, HalfAxesFollowTheAspectRule) {
  struct Case {
    double radius;
    std::optional<double> aspect;
    int halfX, halfY;
  };
  const Case cases[] = {
      {220, 1.1, 200, 220},  // q = 233: (220 * 233 + 128) / 256
      {225, 1.1, 205, 225},  // the mirrors' inner arc
      {220, 0.5, 220, 110},  // aspect below 1 shortens the vertical half-axis
      {4, std::nullopt, 4, 4},
      {3, std::nullopt, 3, 3},
      {4.4, std::nullopt, 4, 4},  // the radius is rounded first
  };
  for (const Case& c : cases) {
    Surface s;
    s.sv.DrawCircle(320, 240, c.radius, 15, std::nullopt, std::nullopt, c.aspect);
    int left = 640, right = -1, top = 480, bottom = -1;
    for (auto [x, y] : PixelsOf(s, 15)) {
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
    EXPECT_EQ(right - 320, c.halfX) << c.radius;
    EXPECT_EQ(320 - left, c.halfX) << c.radius;
    EXPECT_EQ(bottom - 240, c.halfY) << c.radius;
    EXPECT_EQ(240 - top, c.halfY) << c.radius;
  }
}

// The focal marks are radius-4 circles; whole outlines must hold a fill.
TEST(Circle, SmallAndLargeOutlinesAreClosedRings) {
  for (double radius : {3.0, 4.0, 220.0}) {
    Surface s;
    s.sv.DrawCircle(320, 240, radius, 15);
    const size_t outline = PixelsOf(s, 15).size();
    s.sv.FloodFill(320, 240, 15, -1);
    EXPECT_EQ(s.Pixel(0, 0), 0) << radius;
    EXPECT_EQ(s.Pixel(320 + static_cast<int>(radius) + 1, 240), 0) << radius;
    // The disc: about pi r^2 pixels, nothing beyond it.
    const double disc = std::numbers::pi * (radius + 0.5) * (radius + 0.5);
    EXPECT_LE(static_cast<double>(PixelsOf(s, 15).size()), disc) << radius;
    EXPECT_GT(PixelsOf(s, 15).size(), outline) << radius;
  }
}

// Angle of (x, y) about the centre, counter-clockwise on screen, in 0..2 pi.
double ScreenAngle(int x, int y, int cx, int cy) {
  const double a = std::atan2(static_cast<double>(cy - y), static_cast<double>(x - cx));
  return a < 0 ? a + 2 * std::numbers::pi : a;
}

bool OnWay(double angle, double start, double end, double slack) {
  if (start <= end) return angle >= start - slack && angle <= end + slack;
  return angle >= start - slack || angle <= end + slack;  // through angle 0
}

TEST(Circle, ArcsKeepToTheirSideInOnePieceFromEndToEnd) {
  struct Case {
    double start, end;
    int pointX;  // x of the arc on the axis: right (+r) or left (-r) of the centre
  };
  const Case cases[] = {{5.3, 1.0, 220}, {2.2, 4.1, -220}};
  for (const Case& c : cases) {
    Surface s;
    s.sv.DrawCircle(320, 240, 220, 15, c.start, c.end);
    const Pixels arc = PixelsOf(s, 15);
    ASSERT_FALSE(arc.empty());
    EXPECT_EQ(Pieces(arc), 1) << c.start;
    for (auto [x, y] : arc)
      ASSERT_TRUE(OnWay(ScreenAngle(x, y, 320, 240), c.start, c.end, 1.0 / 220)) << x << "," << y;
    EXPECT_EQ(s.Pixel(320 + c.pointX, 240), 15);
    EXPECT_EQ(s.Pixel(320 - c.pointX, 240), 0);
    // Both ends are drawn: a pixel next to each end point.
    for (double angle : {c.start, c.end}) {
      const double ex = 320 + 220 * std::cos(angle), ey = 240 - 220 * std::sin(angle);
      bool found = false;
      for (auto [x, y] : arc) found = found || std::hypot(x - ex, y - ey) <= 1.5;
      EXPECT_TRUE(found) << "end " << angle;
    }
    // The elliptic arc (aspect 1.1) keeps to the same side, in one piece.
    Surface e;
    e.sv.DrawCircle(320, 240, 225, 15, c.start, c.end, 1.1);
    const Pixels elliptic = PixelsOf(e, 15);
    EXPECT_EQ(Pieces(elliptic), 1) << c.start;
    EXPECT_EQ(e.Pixel(320 + c.pointX / 220 * 205, 240), 15);
    for (auto [x, y] : elliptic) ASSERT_EQ(x > 320, c.pointX > 0) << x << "," << y;
  }
}

// The two mirrors: a circle arc and an elliptic arc of aspect 1.1 that cross
// near both ends; the fill from the seed colours the crescent between them
// and nothing else.
struct Mirror {
  const char* name;
  int circleX, ellipseX;  // centres on the axis y = 200
  double start, end;
  int seedX;
  int side;  // +1: the crescent lies right of the centres, -1 left
};

bool InCrescent(const Mirror& m, int x, int y, double margin) {
  const double dy = y - 200.0;
  const double fromCircle = 220.0 - std::hypot(x - m.circleX, dy);  // > 0 inside the circle
  const double ex = (x - m.ellipseX) / 205.0, ey = dy / 225.0;
  const double fromEllipse = (std::sqrt(ex * ex + ey * ey) - 1.0) * 205.0;  // > 0 outside
  return m.side * (x - m.circleX) > 0 && fromCircle >= margin && fromEllipse >= margin;
}

TEST(Circle, MirrorCrescentsAreClosedAtBothTips) {
  const Mirror mirrors[] = {{"converging", 290, 292, 5.3, 1.0, 509, +1},
                            {"diverging", 514, 512, 2.2, 4.1, 295, -1}};
  for (const Mirror& m : mirrors) {
    Surface s;
    s.sv.FillBox(0, 0, 639, 479, 1);  // a background the fill must not reach
    s.sv.DrawCircle(m.circleX, 200, 220, 11, m.start, m.end);
    s.sv.DrawCircle(m.ellipseX, 200, 225, 11, m.start, m.end, 1.1);
    const size_t outline = PixelsOf(s, 11).size();
    s.sv.FloodFill(m.seedX, 200, 11, 11);
    int filled = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        if (s.Pixel(x, y) != 11) {
          // Every pixel well inside the crescent is painted.
          ASSERT_FALSE(InCrescent(m, x, y, 1.5)) << m.name << " unfilled " << x << "," << y;
          continue;
        }
        ++filled;
        ASSERT_TRUE(InCrescent(m, x, y, -1.5)) << m.name << " painted " << x << "," << y;
      }
    // The crescent spans about 13 pixels on the axis and 370 rows.
    EXPECT_GT(filled - static_cast<int>(outline), 2500) << m.name;
    EXPECT_EQ(s.Pixel(m.seedX - m.side * 3, 200), 11);
  }
}

}  // namespace
}  // namespace lumiere
