// Display state and the straight-edged primitives: modes, palette, clear,
// lines, boxes, pixels and flood fill. Every primitive clips before it
// touches a pixel, so a line with end points far outside the screen costs
// only its visible part and gives exactly the pixels the unclipped line has.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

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

// A line's end points span up to 2^32 pixels, so the products of its
// clipping bounds need 128 bits.
using Wide = __int128;

int64_t CeilDiv(Wide a, Wide b) {  // b > 0; the quotient fits
  return static_cast<int64_t>(a >= 0 ? (a + b - 1) / b : -((-a) / b));
}

// A box corner brought within one pixel of the screen: the same pixels are
// visible, and the loops around the edges cannot overflow.
int NearScreen(int v, int size) { return std::clamp(v, -1, size); }

// The first index in [from, to) whose byte is c, or `to`: the first two
// words eight bytes a step (a byte of word ^ pattern is zero where the pixel
// is c), which finds the short runs inside figures, then memchr.
int FindByte(const uint8_t* row, int from, int to, uint8_t c) {
  constexpr uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  const uint64_t pattern = kOnes * c;
  int i = from;
  for (int words = 0; words < 2 && i + 8 <= to; ++words, i += 8) {
    uint64_t word;
    std::memcpy(&word, row + i, sizeof word);
    const uint64_t v = word ^ pattern;
    // The lowest flagged byte is exactly the first zero byte.
    if (const uint64_t zeros = (v - kOnes) & ~v & kHighs) return i + std::countr_zero(zeros) / 8;
  }
  if (i >= to) return to;
  const void* hit = std::memchr(row + i, c, static_cast<size_t>(to - i));
  return hit ? static_cast<int>(static_cast<const uint8_t*>(hit) - row) : to;
}

// The last index in [0, before) whose byte is c, or -1.
int FindByteBackwards(const uint8_t* row, int before, uint8_t c) {
  const int near_end = std::max(0, before - 16);
  for (; before > near_end; --before) {
    if (row[before - 1] == c) return before - 1;
  }
  if (before <= 0) return -1;
  const void* hit = memrchr(row, c, static_cast<size_t>(before));
  return hit ? static_cast<int>(static_cast<const uint8_t*>(hit) - row) : -1;
}

// The first index in [from, to) whose byte is not c, or `to`; eight bytes a step.
int FindOtherByte(const uint8_t* row, int from, int to, uint8_t c) {
  const uint64_t pattern = uint64_t{0x0101010101010101} * c;
  int i = from;
  for (; i + 8 <= to; i += 8) {
    uint64_t word;
    std::memcpy(&word, row + i, sizeof word);
    if (const uint64_t differs = word ^ pattern) return i + std::countr_zero(differs) / 8;
  }
  while (i < to && row[i] == c) ++i;
  return i;
}

}  // namespace

Services::Services(Backend& backend) : backend_(backend) {
  frame_.mode = 0;
  frame_.width = 640;
  frame_.height = 400;
  frame_.palette = DefaultPalette(0);
  backend_.AttachFrame(&frame_);
}

std::string Services::DescribeReal(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.9g", value);
  return buffer;
}

double Services::Finite(const char* operation, const char* what, double value) {
  if (!std::isfinite(value)) {
    throw FatalError(std::string(operation) + ": " + what + " " + DescribeReal(value) + " is not a finite number");
  }
  return value;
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
  cursorRow_ = 1;
  cursorColumn_ = 1;
  frame_.pointerX = std::min<int16_t>(frame_.pointerX, static_cast<int16_t>(frame_.width - 1));
  frame_.pointerY = std::min<int16_t>(frame_.pointerY, static_cast<int16_t>(frame_.height - 1));
  Touch();
}

void Services::ClearScreen() {
  std::memset(frame_.pixels.data(), 0, static_cast<size_t>(frame_.width) * frame_.height);
  cursorRow_ = 1;
  cursorColumn_ = 1;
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
    lo = std::max(lo, CeilDiv(Wide{2} * major * qlo - major, Wide{2} * minor));
    // q(i) <= qhi  <=>  i < (2 major (qhi + 1) - major) / (2 minor)
    hi = std::min(hi, CeilDiv(Wide{2} * major * (qhi + 1) - major, Wide{2} * minor) - 1);
    if (lo > hi) return;
  }
  const int64_t two_major = 2 * (major == 0 ? 1 : major);
  const Wide numerator = Wide{2} * lo * minor + (major == 0 ? 1 : major);
  const int64_t q = static_cast<int64_t>(numerator / two_major);
  int64_t err = static_cast<int64_t>(numerator % two_major);
  // Walk an index into the pixels: one step along the major axis per pixel,
  // one across it whenever the error term overflows.
  const int64_t a = a0 + sa * lo, b = b0 + sb * q;
  uint8_t* const pixels = frame_.pixels.data();
  int64_t p = x_major ? b * frame_.width + a : a * frame_.width + b;
  const int64_t major_step = x_major ? sa : sa * frame_.width;
  const int64_t minor_step = x_major ? sb * frame_.width : sb;
  const int64_t two_minor = 2 * minor;
  for (int64_t i = lo; i <= hi; ++i, p += major_step) {
    pixels[p] = c;
    err += two_minor;
    if (err >= two_major) {
      err -= two_major;
      p += minor_step;
    }
  }
}

void Services::DrawBox(int x1, int y1, int x2, int y2, int colour) {
  const uint8_t c = ResolveColour(colour);
  Touch();
  x1 = NearScreen(x1, frame_.width);
  x2 = NearScreen(x2, frame_.width);
  y1 = NearScreen(y1, frame_.height);
  y2 = NearScreen(y2, frame_.height);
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
  const double rx = std::nearbyint(Finite("SetPixel", "x", x)), ry = std::nearbyint(Finite("SetPixel", "y", y));
  Touch();
  if (rx < 0 || ry < 0 || rx >= frame_.width || ry >= frame_.height) return;
  Plot(static_cast<int>(rx), static_cast<int>(ry), c);
}

int Services::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= frame_.width || y >= frame_.height) return -1;
  return frame_.At(x, y);
}

void Services::BlitPixels(int left, int top, int width, int height, const uint8_t* pixels, int stride) {
  Touch();
  // Only the rows and columns on screen, in 64 bits: left + width may pass the int range.
  const int64_t x_begin = std::max<int64_t>(left, 0);
  const int64_t x_end = std::min<int64_t>(int64_t{left} + width, frame_.width);
  const int64_t row_begin = std::max<int64_t>(0, -int64_t{top});
  const int64_t row_end = std::min<int64_t>(height, int64_t{frame_.height} - top);
  if (x_begin >= x_end) return;
  for (int64_t row = row_begin; row < row_end; ++row) {
    std::memcpy(&frame_.pixels[static_cast<size_t>(top + row) * frame_.width + static_cast<size_t>(x_begin)],
                pixels + row * stride + (x_begin - left), static_cast<size_t>(x_end - x_begin));
  }
}

// Scanline fill of the 4-connected region of pixels that are not of the
// border colour, around the seed. The region is first painted in the border
// colour itself, which marks every filled pixel as done without a separate
// visited table; when the paint differs from the border the filled spans
// are then repainted. Runs are found with memchr and word-wide compares, so
// a fill costs well under a nanosecond per pixel.
void Services::FloodFill(int x, int y, int paint, int border) {
  const uint8_t paint_colour = ResolveColour(paint);
  const uint8_t border_colour = border == -1 ? paint_colour : ResolveColour(border);
  if (x < 0 || y < 0 || x >= frame_.width || y >= frame_.height) return;
  const int w = frame_.width, h = frame_.height;
  uint8_t* const pixels = frame_.pixels.data();
  if (pixels[static_cast<size_t>(y) * w + x] == border_colour) return;
  Touch();
  struct Span {
    uint32_t offset;
    uint32_t length;
  };
  std::vector<Span> filled;  // only kept when the paint must replace the border colour
  const bool repaint = paint_colour != border_colour;
  std::vector<std::pair<int, int>> seeds{{x, y}};
  seeds.reserve(64);
  while (!seeds.empty()) {
    const auto [sx, sy] = seeds.back();
    seeds.pop_back();
    uint8_t* const row = pixels + static_cast<size_t>(sy) * w;
    if (row[sx] == border_colour) continue;
    const int left = FindByteBackwards(row, sx, border_colour) + 1;
    const int right = FindByte(row, sx, w, border_colour) - 1;
    std::memset(row + left, border_colour, static_cast<size_t>(right - left + 1));
    if (repaint) {
      filled.push_back({static_cast<uint32_t>(row + left - pixels), static_cast<uint32_t>(right - left + 1)});
    }
    for (const int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= h) continue;
      const uint8_t* const next = pixels + static_cast<size_t>(ny) * w;
      // One seed at the start of every run of fillable pixels over [left, right].
      for (int px = FindOtherByte(next, left, right + 1, border_colour); px <= right;
           px = FindOtherByte(next, FindByte(next, px, right + 1, border_colour), right + 1, border_colour)) {
        seeds.emplace_back(px, ny);
      }
    }
  }
  for (const Span& span : filled) std::memset(pixels + span.offset, paint_colour, span.length);
}

}  // namespace lumiere
