// Placement of the picture in the window or the page; see view_layout.h.
#include "platform/view_layout.h"

#include <algorithm>
#include <cmath>

namespace lumiere {

namespace {

constexpr int kMaxFirstFactor = 3;

}  // namespace

int FittingScale(int w, int h, int cap) {
  int scale = std::min(w / kViewWidth, h / kViewHeight);
  if (cap > 0) scale = std::min(scale, cap);
  return std::max(scale, 1);
}

OutputSize FirstWindowSize(int w, int h, Scaling scaling) {
  if (scaling == Scaling::Whole) {
    const int scale = FittingScale(w, h, kMaxFirstFactor);
    return {kViewWidth * scale, kViewHeight * scale};
  }
  const int n = std::clamp(std::min(w / 4, h / 3), kViewWidth / 4, kMaxFirstFactor * kViewWidth / 4);
  return {4 * n, 3 * n};
}

ViewRect PlaceView(int out_w, int out_h, Scaling scaling) {
  ViewRect view;
  const int scale = std::min(out_w / kViewWidth, out_h / kViewHeight);
  if (scaling == Scaling::Whole && scale >= 1) {
    view.w = kViewWidth * scale;
    view.h = kViewHeight * scale;
  } else {
    const int n = std::max(std::min(out_w / 4, out_h / 3), 1);
    view.w = 4 * n;
    view.h = 3 * n;
  }
  view.x = (out_w - view.w) / 2;
  view.y = (out_h - view.h) / 2;
  return view;
}

namespace {

int ToMode(double p, int origin, int extent, int mode_extent) {
  const double m = std::floor((p - origin) * mode_extent / extent);
  return static_cast<int>(std::clamp(m, 0.0, mode_extent - 1.0));
}

int ToOutput(int m, int origin, int extent, int mode_extent) {
  return origin + static_cast<int>((static_cast<int64_t>(2 * m + 1) * extent) / (2 * mode_extent));
}

}  // namespace

ModePoint OutputToMode(double px, double py, const ViewRect& view, int modeW, int modeH) {
  return {static_cast<int16_t>(ToMode(px, view.x, view.w, modeW)),
          static_cast<int16_t>(ToMode(py, view.y, view.h, modeH))};
}

void ModeToOutput(int x, int y, const ViewRect& view, int modeW, int modeH, int& px, int& py) {
  x = std::clamp(x, 0, modeW - 1);
  y = std::clamp(y, 0, modeH - 1);
  px = ToOutput(x, view.x, view.w, modeW);
  py = ToOutput(y, view.y, view.h, modeH);
}

}  // namespace lumiere
