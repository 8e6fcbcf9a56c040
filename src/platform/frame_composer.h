// The one place where a frame becomes colours: the palette applied to the
// colour numbers, the pointer drawn over them, in mode pixels (32-bit words,
// one byte a channel, packed as the output wants). It keeps what it composed
// last, so it can tell whether a frame would show anything new and which
// rows changed. The window, the page and the animated clip each own one;
// FrameScaler enlarges its words to the view.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/frame.h"
#include "platform/frame_scaler.h"

namespace lumiere {

enum class PointerDrawing : uint8_t { Hidden, Drawn };

class FrameComposer {
 public:
  using PackColour = std::function<uint32_t(const Rgb&)>;
  FrameComposer(PackColour pack, PointerDrawing pointer);

  // Cheap: the frame's generation or, when drawn, its pointer differ from
  // the last composed. A frame drawn again pixel for pixel is still pending
  // here; Compose then finds no row changed.
  bool Pending(const Frame& frame) const;

  // Brings the words up to date with `frame`; returns the mode rows that
  // differ from the last composed picture (every row after Invalidate, or
  // when the mode's size or the palette changed), empty when none does.
  RowSpan Compose(const Frame& frame);
  // The columns of those rows that changed in the last Compose (all of them
  // when every row did): outside them the words are those composed before.
  ColumnSpan ChangedColumns() const { return columns_; }

  // The next Compose returns every row.
  void Invalidate() { everything_ = true; }

  const uint32_t* words() const { return words_.data(); }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  ViewArea ChangedArea(const Frame& frame, int w, int h) const;

  PackColour pack_;
  PointerDrawing pointer_;
  bool everything_ = true;
  ColumnSpan columns_;
  std::vector<uint32_t> words_;
  // What the words were composed from.
  int width_ = 0, height_ = 0;
  uint64_t generation_ = ~uint64_t{0};
  std::vector<uint8_t> pixels_;
  std::array<Rgb, 256> palette_{};
  bool pointerVisible_ = false;
  int16_t pointerX_ = 0, pointerY_ = 0;
};

}  // namespace lumiere
