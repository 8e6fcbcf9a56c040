// Display state and the straight-edged primitives: modes, palette, clear,
// lines, boxes, pixels and flood fill. Every primitive clips before it
// touches a pixel, so a line with end points far outside the screen costs
// only its visible part and gives exactly the pixels the unclipped line has.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "services/services.h"

namespace lumiere {
namespace {

constexpr Rgb kEgaPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// The 256-colour mode's default table: the sixteen colours, a grey ramp, then
// a 6 x 6 x 6 colour cube (the title picture brings its own palette anyway).
std::array<Rgb, 256> DefaultPalette(int mode) {
  std::array<Rgb, 256> palette{};
  for (int i = 0; i < 16; ++i) palette[i] = kEgaPalette[i];
  if (mode != 13) return palette;
  for (int i = 0; i < 16; ++i) {
    const uint8_t g = static_cast<uint8_t>(i * 17);
    palette[16 + i] = {g, g, g};
  }
  int index = 32;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        palette[index++] = {static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51),
                            static_cast<uint8_t>(b * 51)};
  return palette;
}

int64_t CeilDiv(int64_t a, int64_t b) {  // b > 0
  return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

}  // namespace

Services::Services(Backend& backend) : backend_(backend) {
  frame_.mode = 0;
  frame_.width = 640;
  frame_.height = 400;
  frame_.palette = DefaultPalette(0);
  backend_.AttachFrame(&frame_);
}

uint8_t Services::ResolveColour(int colour) const {
  if (colour == -1) return static_cast<uint8_t>(foreground_);
  const int low = colour & 0xFF;
  if (frame_.mode == 13) return static_cast<uint8_t>(low);
  return static_cast<uint8_t>(low > 15 ? 15 : low);
}

void Services::SetScreenMode(int mode) {
  if (mode == frame_.mode) return;
  if (mode != 0 && mode != 12 && mode != 13) {
    throw FatalError("SetScreenMode: mode " + std::to_string(mode) + " does not exist (0, 12 or 13)");
  }
  frame_.mode = static_cast<int16_t>(mode);
  frame_.width = mode == 13 ? 320 : 640;
  frame_.height = mode == 13 ? 200 : mode == 12 ? 480 : 400;
  frame_.palette = DefaultPalette(mode);
  std::memset(frame_.pixels.data(), 0, frame_.pixels.size());
  foreground_ = 15;
  cursor_row_ = 1;
  cursor_column_ = 1;
  frame_.pointer_x = std::min<int16_t>(frame_.pointer_x, static_cast<int16_t>(frame_.width - 1));
  frame_.pointer_y = std::min<int16_t>(frame_.pointer_y, static_cast<int16_t>(frame_.height - 1));
  Touch();
}

void Services::ClearScreen() {
  std::memset(frame_.pixels.data(), 0, static_cast<size_t>(frame_.width) * frame_.height);
  cursor_row_ = 1;
  cursor_column_ = 1;
  Touch();
}

void Services::ResetPalette() {
  frame_.palette = DefaultPalette(frame_.mode);
  Touch();
}

void Services::SetPaletteEntry(int index, Rgb colour) {
  frame_.palette[static_cast<size_t>(index) & 0xFF] = colour;
  Touch();
}

void Services::HorizontalRun(int x1, int x2, int y, uint8_t colour) {
  if (y < 0 || y >= frame_.height) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, frame_.width - 1);
  if (x1 > x2) return;
  std::memset(&frame_.pixels[static_cast<size_t>(y) * frame_.width + x1], colour,
              static_cast<size_t>(x2 - x1 + 1));
}

// The line's pixels: along the major axis one pixel per step i = 0..major;
// across it the offset is floor((2 i minor + major) / (2 major)), i.e. the
// exact line rounded half up. The visible steps form one interval, found in
// closed form, so only they are visited.
void Services::DrawLine(int x1, int y1, int x2, int y2, int colour) {
  const uint8_t c = ResolveColour(colour);
  Touch();
  const int64_t dx = static_cast<int64_t>(x2) - x1, dy = static_cast<int64_t>(y2) - y1;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  // Work in (major, minor) coordinates.
  const int64_t a0 = x_major ? x1 : y1, b0 = x_major ? y1 : x1;
  const int64_t da = x_major ? dx : dy, db = x_major ? dy : dx;
  const int64_t sa = da < 0 ? -1 : 1, sb = db < 0 ? -1 : 1;
  const int64_t major = std::llabs(da), minor = std::llabs(db);
  const int64_t a_size = x_major ? frame_.width : frame_.height;
  const int64_t b_size = x_major ? frame_.height : frame_.width;

  // Steps whose major coordinate is on screen.
  int64_t lo = sa > 0 ? -a0 : a0 - (a_size - 1);
  int64_t hi = sa > 0 ? (a_size - 1) - a0 : a0;
  lo = std::max<int64_t>(lo, 0);
  hi = std::min<int64_t>(hi, major);
  if (lo > hi) return;
  // Offsets q whose minor coordinate is on screen: qlo <= q <= qhi.
  const int64_t qlo = sb > 0 ? -b0 : b0 - (b_size - 1);
  const int64_t qhi = sb > 0 ? (b_size - 1) - b0 : b0;
  if (minor == 0 || major == 0) {
    if (qlo > 0 || qhi < 0) return;
  } else {
    // q(i) >= qlo  <=>  i >= (2 major qlo - major) / (2 minor)
    lo = std::max(lo, CeilDiv(2 * major * qlo - major, 2 * minor));
    // q(i) <= qhi  <=>  i < (2 major (qhi + 1) - major) / (2 minor)
    hi = std::min(hi, CeilDiv(2 * major * (qhi + 1) - major, 2 * minor) - 1);
    if (lo > hi) return;
  }
  const int64_t two_major = 2 * (major == 0 ? 1 : major);
  int64_t numerator = 2 * lo * minor + (major == 0 ? 1 : major);
  int64_t q = numerator / two_major;
  int64_t err = numerator % two_major;
  for (int64_t i = lo; i <= hi; ++i) {
    const int64_t a = a0 + sa * i, b = b0 + sb * q;
    if (x_major) {
      frame_.pixels[static_cast<size_t>(b * frame_.width + a)] = c;
    } else {
      frame_.pixels[static_cast<size_t>(a * frame_.width + b)] = c;
    }
    err += 2 * minor;
    if (err >= two_major) {
      err -= two_major;
      ++q;
    }
  }
}

void Services::DrawBox(int x1, int y1, int x2, int y2, int colour) {
  const uint8_t c = ResolveColour(colour);
  Touch();
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  HorizontalRun(left, right, top, c);
  HorizontalRun(left, right, bottom, c);
  for (int y = std::max(top + 1, 0); y <= std::min(bottom - 1, frame_.height - 1); ++y) {
    Plot(left, y, c);
    Plot(right, y, c);
  }
}

void Services::FillBox(int x1, int y1, int x2, int y2, int colour) {
  const uint8_t c = ResolveColour(colour);
  Touch();
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), frame_.height - 1);
  for (int y = top; y <= bottom; ++y) HorizontalRun(left, right, y, c);
}

void Services::SetPixel(double x, double y, int colour) {
  const uint8_t c = ResolveColour(colour);
  Touch();
  const double rx = std::nearbyint(x), ry = std::nearbyint(y);
  if (rx < 0 || ry < 0 || rx >= frame_.width || ry >= frame_.height) return;
  Plot(static_cast<int>(rx), static_cast<int>(ry), c);
}

void Services::ClearPixel(int x, int y) {
  Touch();
  Plot(x, y, 0);
}

int Services::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= frame_.width || y >= frame_.height) return -1;
  return frame_.At(x, y);
}

void Services::BlitPixels(int left, int top, int width, int height, const uint8_t* pixels, int stride) {
  Touch();
  for (int row = 0; row < height; ++row) {
    const int y = top + row;
    if (y < 0 || y >= frame_.height) continue;
    const int x_begin = std::max(left, 0), x_end = std::min(left + width, frame_.width);
    if (x_begin >= x_end) continue;
    std::memcpy(&frame_.pixels[static_cast<size_t>(y) * frame_.width + x_begin],
                pixels + static_cast<size_t>(row) * stride + (x_begin - left),
                static_cast<size_t>(x_end - x_begin));
  }
}

// Scanline fill over the pixels that are not of the border colour, reached
// through horizontal and vertical neighbours from the seed.
void Services::FloodFill(int x, int y, int paint, int border) {
  const uint8_t paint_colour = ResolveColour(paint);
  const uint8_t border_colour = border == -1 ? paint_colour : ResolveColour(border);
  if (x < 0 || y < 0 || x >= frame_.width || y >= frame_.height) return;
  const int w = frame_.width, h = frame_.height;
  auto index = [w](int px, int py) { return static_cast<size_t>(py) * w + px; };
  if (frame_.pixels[index(x, y)] == border_colour) return;
  Touch();
  if (fill_stamp_.empty() || ++fill_serial_ == 0) {
    fill_stamp_.assign(static_cast<size_t>(kMaxWidth) * kMaxHeight, 0);
    fill_serial_ = 1;
  }
  auto fillable = [&](int px, int py) {
    const size_t i = index(px, py);
    return fill_stamp_[i] != fill_serial_ && frame_.pixels[i] != border_colour;
  };
  std::vector<std::pair<int, int>> stack{{x, y}};
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    if (!fillable(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && fillable(left - 1, sy)) --left;
    while (right < w - 1 && fillable(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      fill_stamp_[index(px, sy)] = fill_serial_;
      frame_.pixels[index(px, sy)] = paint_colour;
    }
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= h) continue;
      bool in_run = false;
      for (int px = left; px <= right; ++px) {
        const bool f = fillable(px, ny);
        if (f && !in_run) stack.emplace_back(px, ny);
        in_run = f;
      }
    }
  }
}

}  // namespace lumiere
