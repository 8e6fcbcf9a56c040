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
#include <cmath>
#include <numbers>
#include <string>

#include "services/numbers.h"
#include "services/services.h"

namespace lumiere {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::string Describe(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.9g", v);
  return buffer;
}

// Which directions an arc keeps, tested with cross products (no
// trigonometry per pixel).
class ArcFilter {
 public:
  ArcFilter() = default;
  ArcFilter(double start, double end) : whole_(false) {
    double span = end - start;
    if (span < 0) span += kTwoPi;
    wide_ = span > std::numbers::pi;
    sx_ = std::cos(start);
    sy_ = std::sin(start);
    ex_ = std::cos(end);
    ey_ = std::sin(end);
  }
  // (px, py): a direction in the ellipse's normalised space, y upwards.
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
  bool whole_ = true;
  bool wide_ = false;
  double sx_ = 1, sy_ = 0, ex_ = 1, ey_ = 0;
};

}  // namespace

void Services::DrawCircle(int cx, int cy, double radius, int colour, std::optional<double> start,
                          std::optional<double> end, std::optional<double> aspect) {
  const double rounded = std::nearbyint(radius);
  if (!(rounded >= 0 && rounded <= 32767)) {
    throw FatalError("DrawCircle: radius " + Describe(radius) + " is outside 0..32767");
  }
  for (std::optional<double> angle : {start, end}) {
    if (angle && !(std::fabs(*angle) <= kTwoPi)) {
      throw FatalError("DrawCircle: arc angle " + Describe(*angle) + " is beyond +-2 pi");
    }
  }
  const uint8_t c = ResolveColour(colour);
  Touch();
  const int64_t r = static_cast<int64_t>(rounded);
  const double ratio = aspect.value_or(1.0);
  int64_t a = r, b = r;  // horizontal and vertical half-axes
  if (ratio > 1.0) {
    const int64_t q = Nearest(256.0 / ratio);
    a = (r * q + 128) / 256;
  } else {
    const int64_t q = static_cast<int64_t>(std::nearbyint(256.0 * ratio));
    b = (r * q + 128) / 256;
  }
  ArcFilter filter;
  if (start || end) filter = ArcFilter(std::fabs(start.value_or(0.0)), std::fabs(end.value_or(kTwoPi)));

  auto plot4 = [&](int64_t x, int64_t y) {  // y is the screen offset (downwards)
    const int64_t xs[2] = {x, -x}, ys[2] = {y, -y};
    for (int i = 0; i < (x == 0 ? 1 : 2); ++i) {
      for (int j = 0; j < (y == 0 ? 1 : 2); ++j) {
        const int64_t px = cx + xs[i], py = cy + ys[j];
        if (px < 0 || py < 0 || px >= frame_.width || py >= frame_.height) continue;
        // Normalised direction (x / a, y / b) scaled by a * b, y upwards.
        if (!filter.Keeps(static_cast<double>(xs[i] * b), static_cast<double>(-ys[j] * a))) continue;
        Plot(static_cast<int>(px), static_cast<int>(py), c);
      }
    }
  };

  if (a == 0 || b == 0) {  // degenerate: a straight stroke along the other axis
    for (int64_t x = 0; x <= a; ++x) plot4(x, 0);
    for (int64_t y = 0; y <= b; ++y) plot4(0, y);
    return;
  }
  // Midpoint ellipse, first quadrant, mirrored into the other three.
  const int64_t a2 = a * a, b2 = b * b;
  int64_t x = 0, y = b;
  int64_t dx = 2 * b2 * x, dy = 2 * a2 * y;
  // Region 1: slope magnitude below 1 (x advances every step). Decision
  // values are kept times 4 so that they stay integers.
  int64_t d1 = 4 * b2 - 4 * a2 * b + a2;
  while (dx < dy) {
    plot4(x, y);
    if (d1 < 0) {
      ++x;
      dx += 2 * b2;
      d1 += 4 * (dx + b2);
    } else {
      ++x;
      --y;
      dx += 2 * b2;
      dy -= 2 * a2;
      d1 += 4 * (dx - dy + b2);
    }
  }
  // Region 2: y advances every step.
  int64_t d2 = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y >= 0) {
    plot4(x, y);
    if (d2 > 0) {
      --y;
      dy -= 2 * a2;
      d2 += 4 * (a2 - dy);
    } else {
      --y;
      ++x;
      dx += 2 * b2;
      dy -= 2 * a2;
      d2 += 4 * (dx - dy + a2);
    }
  }
}

}  // namespace lumiere
