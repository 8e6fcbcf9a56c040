// Placement of the picture in the window; see view_layout.h.
#include "platform/view_layout.h"

#include <algorithm>

namespace lumiere {

// Integer arithmetic that sizes and centres the 4:3 picture, then converts positions between the
// window and the picture's own pixels. PlaceView gives the rectangle that both conversions take as
// their view. They share one helper per direction, used for x and y alike.
int FittingScale(int w, int h, int cap) {
  int scale = std::min(w / kViewWidth, h / kViewHeight);
  if (cap > 0) scale = std::min(scale, cap);
  return std::max(scale, 1);
}

ViewRect PlaceView(int out_w, int out_h) {
  ViewRect view;
  const int scale = std::min(out_w / kViewWidth, out_h / kViewHeight);
  if (scale >= 1) {
    view.w = kViewWidth * scale;
    view.h = kViewHeight * scale;
  } else if (out_w * kViewHeight <= out_h * kViewWidth) {
    // The width is the tighter limit: 500 x 400 gives 500 x 375, placed at y 12. The floor of 1
    // keeps later divisions by the view's size valid.
    view.w = std::max(out_w, 1);
    view.h = std::max(out_w * kViewHeight / kViewWidth, 1);
  } else {
    view.h = std::max(out_h, 1);
    view.w = std::max(out_h * kViewWidth / kViewHeight, 1);
  }
  view.x = (out_w - view.w) / 2;
  view.y = (out_h - view.h) / 2;
  return view;
}

namespace {

int ToMode(int p, int origin, int extent, int mode_extent) {
  const int64_t m = static_cast<int64_t>(p - origin) * mode_extent / extent;
  return static_cast<int>(std::clamp<int64_t>(m, 0, mode_extent - 1));
}

int ToOutput(int m, int origin, int extent, int mode_extent) {
  // The half-pixel step aims at the centre: pixel 10 of 320 across 640 gives 21 * 640 / 640 = 21.
  return origin + static_cast<int>((static_cast<int64_t>(2 * m + 1) * extent) / (2 * mode_extent));
}

}  // namespace

ModePoint OutputToMode(int px, int py, const ViewRect& view, int modeW, int modeH) {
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
