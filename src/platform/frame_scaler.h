// The frame at the size it is shown: mode pixels (32-bit colour words, one
// byte a channel, from FrameComposer) enlarged into a view of any size.
//
// Whole scaling samples the nearest mode pixel (the one under the screen
// pixel's centre). Sharp scaling enlarges each mode pixel to a whole factor
// with nearest neighbour, then smooths that down to the view with linear
// filtering; so a screen pixel either shows one mode pixel's exact colour or,
// across an edge, mixes the two pixels beside it. The factor is the next
// whole one above the view's scale, or more where that would leave a mode
// pixel with no screen pixel of its own colour (scales under 2, where a mode
// pixel covers less than two screen pixels): the blend then covers at most
// one screen pixel between two mode pixels, and the screen pixel at each
// mode pixel's centre is that pixel's colour. OutputToMode (view_layout.h)
// is the inverse: a screen pixel belongs to the mode pixel that weighs more
// in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/view_layout.h"

namespace lumiere {

// A band of rows, `first` to `last` included; empty when last < first.
struct RowSpan {
  int first = 0, last = -1;
  bool Empty() const { return last < first; }
  void Take(int from, int to);  // widens the span to cover from..to
};
// The same across: a band of columns.
using ColumnSpan = RowSpan;

// A rectangle of the view: its rows and its columns.
struct ViewArea {
  RowSpan rows;
  ColumnSpan columns;
};

// How one axis of the view samples its mode: output position o shows
// `(256 - weight) / 256` of mode index `from` and `weight / 256` of `from + 1`.
struct AxisTap {
  int16_t from = 0;
  uint16_t weight = 0;
};

// The taps of an axis of `view_extent` output pixels showing `mode_extent`
// mode pixels. `factor`, when given, receives the whole factor used (1 for
// whole scaling).
std::vector<AxisTap> AxisTaps(int mode_extent, int view_extent, Scaling scaling, int* factor = nullptr);

// Mixes two colour words byte by byte: (256 - weight) / 256 of `a`.
uint32_t BlendWords(uint32_t a, uint32_t b, uint32_t weight);

class FrameScaler {
 public:
  // Prepares the taps of a `modeW` x `modeH` mode shown in a view of
  // `view_w` x `view_h` pixels. Cheap to ask again with the same sizes.
  void Prepare(int modeW, int modeH, int view_w, int view_h, Scaling scaling);

  // Writes the view rows that show mode rows `mode_rows` into `out` (the
  // view's top-left word; `pitch` words a row) from `mode` (modeW words a
  // row); returns the view rows written.
  RowSpan Draw(const uint32_t* mode, RowSpan mode_rows, uint32_t* out, ptrdiff_t pitch);
  // The same for the rectangle of mode rows `mode_rows` and columns
  // `mode_columns` only: the view pixels that show any of it; returns the
  // rectangle written (the rest of `out` is left as it was).
  ViewArea Draw(const uint32_t* mode, RowSpan mode_rows, ColumnSpan mode_columns, uint32_t* out, ptrdiff_t pitch);

  int view_w() const { return static_cast<int>(xTaps_.size()); }
  int view_h() const { return static_cast<int>(yTaps_.size()); }

 private:
  static ColumnSpan ViewSpan(const std::vector<AxisTap>& taps, RowSpan mode_span);
  void ScaleRow(const uint32_t* mode_row, uint32_t* out) const;
  const uint32_t* ScaledRow(const uint32_t* mode, int y);

  int modeW_ = 0, modeH_ = 0;
  Scaling scaling_ = Scaling::Sharp;
  std::vector<AxisTap> xTaps_, yTaps_;
  struct ScaledLine {
    int y = -1;        // the mode row it holds, -1 for none
    uint64_t used = 0;
    std::vector<uint32_t> words;
  };
  ScaledLine lines_[2];  // mode rows scaled across (the drawing's columns only)
  uint64_t uses_ = 0;
  ColumnSpan columns_;   // the view columns of the drawing in progress
};

}  // namespace lumiere
