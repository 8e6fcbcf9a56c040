// The frame enlarged to the view; see frame_scaler.h.
//
// Sharp taps: the mode axis enlarged k times (K = k * mode pixels) is
// sampled linearly at each output pixel's centre, u = (o + 1/2) K / v - 1/2
// in enlarged pixels. Only where u falls between the last enlarged pixel of
// one mode pixel and the first of the next does the output pixel mix two
// colours, with the fraction of u as the weight of the second: a band one
// enlarged pixel wide, v / K < 1 output pixels, around each edge.
#include "platform/frame_scaler.h"

#include <algorithm>
#include <cstring>

namespace lumiere {

void RowSpan::Take(int from, int to) {
  if (from > to) return;
  if (Empty()) {
    first = from, last = to;
    return;
  }
  first = std::min(first, from);
  last = std::max(last, to);
}

namespace {

constexpr int kMaxSharpFactor = 64;  // beyond it the blend is narrower than 1/64 of a screen pixel

std::vector<AxisTap> NearestTaps(int mode_extent, int view_extent) {
  std::vector<AxisTap> taps(static_cast<size_t>(view_extent));
  for (int o = 0; o < view_extent; ++o) {
    taps[static_cast<size_t>(o)].from =
        static_cast<int16_t>((static_cast<int64_t>(2 * o + 1) * mode_extent) / (2 * view_extent));
  }
  return taps;
}

std::vector<AxisTap> SharpTaps(int mode_extent, int view_extent, int factor) {
  const int64_t enlarged = static_cast<int64_t>(factor) * mode_extent;
  std::vector<AxisTap> taps(static_cast<size_t>(view_extent));
  for (int o = 0; o < view_extent; ++o) {
    // u = ((2o + 1) K - v) / 2v, split into its whole part and a fraction in 256ths.
    const int64_t numerator = (2 * o + 1) * enlarged - view_extent, denominator = 2 * int64_t{view_extent};
    AxisTap& tap = taps[static_cast<size_t>(o)];
    if (numerator <= 0) continue;  // before the first pixel's centre
    const int64_t whole = numerator / denominator;
    const int64_t weight = ((numerator % denominator) * 256 + view_extent) / denominator;  // rounded
    const int64_t from = whole / factor, next = (whole + 1) / factor;
    tap.from = static_cast<int16_t>(std::min<int64_t>(from, mode_extent - 1));
    if (next == from || next >= mode_extent || weight == 0) continue;
    if (weight >= 256) {
      tap.from = static_cast<int16_t>(next);
    } else {
      tap.weight = static_cast<uint16_t>(weight);
    }
  }
  return taps;
}

// True when the output pixel under each mode pixel's centre shows that
// pixel alone.
bool CentresArePure(const std::vector<AxisTap>& taps, int mode_extent) {
  const int view_extent = static_cast<int>(taps.size());
  for (int m = 0; m < mode_extent; ++m) {
    const int o = static_cast<int>((static_cast<int64_t>(2 * m + 1) * view_extent) / (2 * mode_extent));
    const AxisTap& tap = taps[static_cast<size_t>(o)];
    if (tap.from != m || tap.weight != 0) return false;
  }
  return true;
}

}  // namespace

std::vector<AxisTap> AxisTaps(int mode_extent, int view_extent, Scaling scaling, int* factor) {
  mode_extent = std::max(mode_extent, 1);
  view_extent = std::max(view_extent, 1);
  if (scaling == Scaling::Whole || view_extent % mode_extent == 0) {
    if (factor) *factor = std::max(view_extent / mode_extent, 1);
    return NearestTaps(mode_extent, view_extent);
  }
  int k = (view_extent + mode_extent - 1) / mode_extent;
  std::vector<AxisTap> taps = SharpTaps(mode_extent, view_extent, k);
  // A view smaller than its mode cannot give each pixel its own screen pixel.
  while (view_extent > mode_extent && !CentresArePure(taps, mode_extent)) {
    if (++k > kMaxSharpFactor) {
      taps = NearestTaps(mode_extent, view_extent);
      break;
    }
    taps = SharpTaps(mode_extent, view_extent, k);
  }
  if (factor) *factor = k;
  return taps;
}

uint32_t BlendWords(uint32_t a, uint32_t b, uint32_t weight) {
  if (a == b) return a;  // what the sums below give, at a fraction of their cost: most neighbours match
  const uint32_t keep = 256 - weight;
  const uint32_t odd = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
  const uint32_t even = (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight) & 0xFF00FF00u;
  return odd | even;
}

void FrameScaler::Prepare(int modeW, int modeH, int view_w, int view_h, Scaling scaling) {
  if (modeW == modeW_ && modeH == modeH_ && view_w == this->view_w() && view_h == this->view_h() &&
      scaling == scaling_) {
    return;
  }
  modeW_ = modeW, modeH_ = modeH, scaling_ = scaling;
  xTaps_ = AxisTaps(modeW, view_w, scaling);
  yTaps_ = AxisTaps(modeH, view_h, scaling);
  for (ScaledLine& line : lines_) line.words.resize(xTaps_.size());
}

// The view pixels of an axis that show any of the mode pixels `mode_span`
// (taps never go back, so they are one band).
ColumnSpan FrameScaler::ViewSpan(const std::vector<AxisTap>& taps, RowSpan mode_span) {
  ColumnSpan span;
  for (int o = 0, n = static_cast<int>(taps.size()); o < n; ++o) {
    const AxisTap& tap = taps[static_cast<size_t>(o)];
    const int last_source = tap.weight == 0 ? tap.from : tap.from + 1;
    if (tap.from > mode_span.last) break;
    if (last_source >= mode_span.first) span.Take(o, o);
  }
  return span;
}

// The drawing's columns of a mode row scaled across.
void FrameScaler::ScaleRow(const uint32_t* mode_row, uint32_t* out) const {
  const AxisTap* tap = xTaps_.data() + columns_.first;
  for (int ox = columns_.first; ox <= columns_.last; ++ox, ++tap) {
    out[ox] = tap->weight == 0 ? mode_row[tap->from] : BlendWords(mode_row[tap->from], mode_row[tap->from + 1], tap->weight);
  }
}

// Mode row `y` scaled across, from the two rows kept (the one used longest
// ago makes room), so that each mode row is scaled once a drawing.
const uint32_t* FrameScaler::ScaledRow(const uint32_t* mode, int y) {
  for (ScaledLine& line : lines_) {
    if (line.y == y) {
      line.used = ++uses_;
      return line.words.data();
    }
  }
  ScaledLine& line = lines_[0].used <= lines_[1].used ? lines_[0] : lines_[1];
  ScaleRow(mode + static_cast<ptrdiff_t>(y) * modeW_, line.words.data());
  line.y = y;
  line.used = ++uses_;
  return line.words.data();
}

RowSpan FrameScaler::Draw(const uint32_t* mode, RowSpan mode_rows, uint32_t* out, ptrdiff_t pitch) {
  return Draw(mode, mode_rows, ColumnSpan{0, modeW_ - 1}, out, pitch).rows;
}

ViewArea FrameScaler::Draw(const uint32_t* mode, RowSpan mode_rows, ColumnSpan mode_columns, uint32_t* out,
                           ptrdiff_t pitch) {
  ViewArea written;
  if (mode_rows.Empty() || mode_columns.Empty()) return written;
  for (ScaledLine& line : lines_) line.y = -1;  // the mode's words may have changed
  columns_ = ViewSpan(xTaps_, mode_columns);
  written.rows = ViewSpan(yTaps_, mode_rows);
  if (columns_.Empty() || written.rows.Empty()) return ViewArea{};
  written.columns = columns_;
  const int left = columns_.first;
  const size_t width = static_cast<size_t>(columns_.last - left + 1);
  for (int oy = written.rows.first; oy <= written.rows.last; ++oy) {
    const AxisTap& tap = yTaps_[static_cast<size_t>(oy)];
    uint32_t* row = out + oy * pitch + left;
    if (tap.weight == 0) {
      std::memcpy(row, ScaledRow(mode, tap.from) + left, width * sizeof(uint32_t));
    } else {
      const uint32_t* a = ScaledRow(mode, tap.from) + left;
      const uint32_t* b = ScaledRow(mode, tap.from + 1) + left;
      for (size_t ox = 0; ox < width; ++ox) row[ox] = BlendWords(a[ox], b[ox], tap.weight);
    }
  }
  return written;
}

}  // namespace lumiere
