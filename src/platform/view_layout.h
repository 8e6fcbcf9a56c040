// Where the picture goes in the window or the page, and where a position
// there falls in the picture. Pure arithmetic, shared by the window and page
// backends, the frame scaler and their tests.
//
// Every mode fills the same 4:3 area. With sharp scaling (the default) it is
// the largest 4:3 rectangle that fits; with whole factors it is 640 x 480
// times the largest whole factor that fits. Mode 12 fills it exactly, the
// title's 320 x 200 is stretched to it (2.4 times as much down as across).
#pragma once

#include <cstdint>

namespace lumiere {

struct ViewRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const ViewRect&) const = default;
};

inline constexpr int kViewWidth = 640;
inline constexpr int kViewHeight = 480;

// Sharp: any size, each frame pixel enlarged to the next whole factor and
// smoothed down to the space, so edges stay within one blended screen pixel.
// Whole: whole factors only, every screen pixel a frame pixel's colour.
enum class Scaling : uint8_t { Sharp, Whole };

// The largest whole factor (at least 1) at which the 640 x 480 area fits in
// `w` x `h`, capped at `cap` when `cap` > 0.
int FittingScale(int w, int h, int cap);

// The window's first size for a desktop whose usable area is `w` x `h`
// (title bar already taken off): the largest 4:3 size that fits with sharp
// scaling, the largest whole factor with whole ones, at most 3 x 640 x 480,
// never below 640 x 480.
struct OutputSize {
  int w = 0, h = 0;
  bool operator==(const OutputSize&) const = default;
};
OutputSize FirstWindowSize(int w, int h, Scaling scaling);

// The picture's place in an output of `out_w` x `out_h` pixels: centred,
// black bars around it. Whole: the largest whole factor that fits; an output
// too small for factor 1 gets the largest 4:3 rectangle. Sharp: the largest
// 4:3 rectangle (4n x 3n pixels).
ViewRect PlaceView(int out_w, int out_h, Scaling scaling);

// The mode pixel under the output position (`px`, `py`), in output pixels,
// fractions allowed (the window passes a pixel's centre, the page the exact
// position of a press), for a mode of `modeW` x `modeH` pixels shown in
// `view`; clamped into the mode. Of the two colours a blended screen pixel
// mixes, the one that weighs more is the pixel's.
struct ModePoint {
  int16_t x = 0, y = 0;
  bool operator==(const ModePoint&) const = default;
};
ModePoint OutputToMode(double px, double py, const ViewRect& view, int modeW, int modeH);

// The output pixel at the centre of mode pixel (`x`, `y`): where the program
// puts the system pointer. OutputToMode at that pixel's centre gives (`x`, `y`) back
// whenever the view is at least as large as the mode.
void ModeToOutput(int x, int y, const ViewRect& view, int modeW, int modeH, int& px, int& py);

}  // namespace lumiere
