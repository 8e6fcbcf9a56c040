// Circles, ellipses and arcs.
//
// The half-axes follow the aspect rule: the longer one is the rounded radius,
// the shorter one is (radius * q + 128) / 256 rounded down, where q is 256
// times the aspect (or its inverse when above 1) rounded to an integer. The
// outline is the midpoint ellipse, 8-connected, so an outline drawn in the
// fill's border colour holds a 4-connected flood fill. An arc keeps the
// outline pixels whose parametric angle (x / a, y / b, y upwards) lies on the
// counter-clockwise way from the start angle to the end angle; when start >
// end the way passes through angle 0.
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "services/numbers.h"
#include "services/services.h"

namespace lumiere {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Which directions an arc keeps, tested with cross products (no
// trigonometry per pixel). Each quadrant is classified once: wholly kept,
// wholly left out, or cut by an end of the arc; only the last kind is tested
// point by point.
class ArcFilter {
 public:
  ArcFilter() { cover_.fill(Cover::All); }
  ArcFilter(double start, double end) : whole_(false) {
    double span = end - start;
    if (span < 0) span += kTwoPi;
    wide_ = span > std::numbers::pi;
    sx_ = std::cos(start);
    sy_ = std::sin(start);
    ex_ = std::cos(end);
    ey_ = std::sin(end);
    for (int q = 0; q < 4; ++q) cover_[q] = Classify(start, end, q);
  }
  // How quadrant q (0: x > 0, y > 0, then counter-clockwise) is kept.
  enum class Cover : uint8_t { None, All, Some };
  Cover Covers(int q) const { return cover_[q]; }
  // Any direction, tested exactly.
  bool Keeps(double px, double py) const {
    if (whole_) return true;
    constexpr double kSlack = 1e-12;
    if (!wide_) {
      return sx_ * py - sy_ * px >= -kSlack && px * ey_ - py * ex_ >= -kSlack;
    }
    const bool outside = ex_ * py - ey_ * px > kSlack && px * sy_ - py * sx_ > kSlack;
    return !outside;
  }

 private:
  // The arc from `start` counter-clockwise to `end` against the quadrant's
  // angles [q pi/2, (q + 1) pi/2]; a margin keeps near-touching ends exact.
  static Cover Classify(double start, double end, int q) {
    constexpr double kMargin = 1e-9;
    const double lo = q * std::numbers::pi / 2, hi = (q + 1) * std::numbers::pi / 2;
    auto on_arc = [&](double angle) {  // strictly inside the arc, with the margin
      return start <= end ? angle > start + kMargin && angle < end - kMargin
                          : angle > start + kMargin || angle < end - kMargin;
    };
    auto in_quadrant = [&](double angle) { return angle > lo - kMargin && angle < hi + kMargin; };
    if (in_quadrant(start) || in_quadrant(end)) return Cover::Some;
    return on_arc((lo + hi) / 2) ? Cover::All : Cover::None;
  }

  bool whole_ = true;
  bool wide_ = false;
  double sx_ = 1, sy_ = 0, ex_ = 1, ey_ = 0;
  std::array<Cover, 4> cover_{};
};

// Midpoint ellipse, first quadrant (x from 0 to a, y from b down to 0),
// 8-connected. Decision values are kept times 4 so that they stay integers.
void TraceQuadrant(int64_t a, int64_t b, std::vector<std::pair<int32_t, int32_t>>& out) {
  const int64_t a2 = a * a, b2 = b * b;
  int64_t x = 0, y = b;
  int64_t dx = 0, dy = 2 * a2 * y;
  // Region 1: slope magnitude below 1, x advances every step.
  int64_t d1 = 4 * b2 - 4 * a2 * b + a2;
  while (dx < dy) {
    out.emplace_back(static_cast<int32_t>(x), static_cast<int32_t>(y));
    ++x;
    dx += 2 * b2;
    if (d1 < 0) {
      d1 += 4 * (dx + b2);
    } else {
      --y;
      dy -= 2 * a2;
      d1 += 4 * (dx - dy + b2);
    }
  }
  // Region 2: y advances every step.
  int64_t d2 = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y >= 0) {
    out.emplace_back(static_cast<int32_t>(x), static_cast<int32_t>(y));
    --y;
    dy -= 2 * a2;
    if (d2 > 0) {
      d2 += 4 * (a2 - dy);
    } else {
      ++x;
      dx += 2 * b2;
      d2 += 4 * (dx - dy + a2);
    }
  }
}

}  // namespace

void Services::DrawCircle(int cx, int cy, double radius, int colour, std::optional<double> start,
                          std::optional<double> end, std::optional<double> aspect) {
  const double rounded = std::nearbyint(radius);
  if (!(rounded >= 0 && rounded <= 32767)) {
    throw FatalError("DrawCircle: radius " + DescribeReal(radius) + " is outside 0..32767");
  }
  for (std::optional<double> angle : {start, end}) {
    if (angle && !(std::fabs(*angle) <= kTwoPi)) {
      throw FatalError("DrawCircle: arc angle " + DescribeReal(*angle) + " is beyond +-2 pi");
    }
  }
  const uint8_t c = ResolveColour(colour);
  Touch();
  const int64_t r = static_cast<int64_t>(rounded);
  const double ratio = Finite("DrawCircle", "aspect", aspect.value_or(1.0));
  int64_t a = r, b = r;  // horizontal and vertical half-axes
  if (ratio > 1.0) {
    const int64_t q = Nearest(256.0 / ratio);
    a = (r * q + 128) / 256;
  } else {
    // Held where r * q cannot overflow (only aspects below -4e6 are held).
    const int64_t q = static_cast<int64_t>(std::nearbyint(std::max(256.0 * ratio, -1e9)));
    b = (r * q + 128) / 256;
  }
  if (b < 0) return;  // a negative aspect: no outline
  ArcFilter filter;
  if (start || end) filter = ArcFilter(std::fabs(start.value_or(0.0)), std::fabs(end.value_or(kTwoPi)));

  // The first quadrant's outline (offsets, y downwards), then mirrored.
  std::vector<std::pair<int32_t, int32_t>>& outline = outlineScratch_;
  outline.clear();
  if (a == 0 || b == 0) {  // degenerate: a straight stroke along the other axis
    for (int64_t x = 0; x <= a; ++x) outline.emplace_back(static_cast<int32_t>(x), 0);
    for (int64_t y = 0; y <= b; ++y) outline.emplace_back(0, static_cast<int32_t>(y));
  } else {
    TraceQuadrant(a, b, outline);
  }
  // Quadrants counter-clockwise from the upper right: signs of x and of the
  // screen y offset.
  static constexpr int kSignX[4] = {1, -1, -1, 1}, kSignY[4] = {-1, -1, 1, 1};
  for (int q = 0; q < 4; ++q) {
    if (filter.Covers(q) == ArcFilter::Cover::None) continue;
    const bool test_each = filter.Covers(q) == ArcFilter::Cover::Some;
    for (const auto& [x, y] : outline) {
      const int64_t px = int64_t{cx} + kSignX[q] * x, py = int64_t{cy} + kSignY[q] * y;
      if (px < 0 || py < 0 || px >= frame_.width || py >= frame_.height) continue;
      // Points on an axis belong to two quadrants: they are tested exactly.
      if (test_each || x == 0 || y == 0) {
        // Normalised direction (x / a, y / b) scaled by a * b, y upwards.
        const double dir_x = static_cast<double>(kSignX[q]) * x * b;
        const double dir_y = -static_cast<double>(kSignY[q]) * y * a;
        if (!filter.Keeps(dir_x, dir_y)) continue;
      }
      frame_.pixels[static_cast<size_t>(py) * frame_.width + px] = c;
    }
  }
}

}  // namespace lumiere
