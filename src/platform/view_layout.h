// Where the picture goes in the window, and where a window position falls in
// the picture. Pure arithmetic, shared by the window backend and its tests.
//
// Every mode fills the same 4:3 area: 640 x 480 pixels times a whole factor,
// so mode 12 is scaled exactly and the title's 320 x 200 is stretched to the
// same area (2x across, 2.4x down, nearest neighbour).
#pragma once

#include <cstdint>

namespace lumiere {

struct ViewRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ViewRect&) const = default;
};

inline constexpr int kViewWidth = 640;
inline constexpr int kViewHeight = 480;

// The largest whole factor (at least 1) at which the 640 x 480 area fits in
// `w` x `h`, capped at `cap` when `cap` > 0.
int FittingScale(int w, int h, int cap);

// The picture's place in an output of `out_w` x `out_h` pixels: centred, at
// the largest whole factor that fits, black bars around it. An output too
// small for factor 1 gets the largest 4:3 rectangle that fits.
ViewRect PlaceView(int out_w, int out_h);

// The mode pixel under output position (`px`, `py`), for a mode of
// `modeW` x `modeH` pixels shown in `view`; clamped into the mode.
struct ModePoint {
  int16_t x = 0, y = 0;
  bool operator==(const ModePoint&) const = default;
};
ModePoint OutputToMode(int px, int py, const ViewRect& view, int modeW, int modeH);

// The output position at the centre of mode pixel (`x`, `y`); the inverse of
// OutputToMode.
void ModeToOutput(int x, int y, const ViewRect& view, int modeW, int modeH, int& px, int& py);

}  // namespace lumiere
