// A frame's colours; see frame_composer.h.
#include "platform/frame_composer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/pointer.h"

namespace lumiere {
namespace {

// The first index of from..to-1 where `a` and `b` differ, `to` when none
// does; eight bytes at a time (WebAssembly's C library compares one byte at
// a time, which cost more than the rest of composing).
int FirstDifference(const uint8_t* a, const uint8_t* b, int from, int to) {
  int i = from;
  for (; i + 8 <= to; i += 8) {
    uint64_t x = 0, y = 0;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) break;
  }
  while (i < to && a[i] == b[i]) ++i;
  return i;
}

// The last index of from..to-1 where they differ, from - 1 when none does.
int LastDifference(const uint8_t* a, const uint8_t* b, int from, int to) {
  int i = to;
  for (; i - 8 >= from; i -= 8) {
    uint64_t x = 0, y = 0;
    std::memcpy(&x, a + i - 8, 8);
    std::memcpy(&y, b + i - 8, 8);
    if (x != y) break;
  }
  while (i > from && a[i - 1] == b[i - 1]) --i;
  return i - 1;
}

}  // namespace

FrameComposer::FrameComposer(PackColour pack, PointerDrawing pointer) : pack_(std::move(pack)), pointer_(pointer) {}

bool FrameComposer::Pending(const Frame& frame) const {
  if (everything_ || frame.generation != generation_) return true;
  if (pointer_ == PointerDrawing::Hidden) return false;
  if (frame.pointerVisible != pointerVisible_) return true;
  return frame.pointerVisible && (frame.pointerX != pointerX_ || frame.pointerY != pointerY_);
}

// The rectangle of the pixels that changed, widened to the pointer's box
// where it was and where it is when it moved.
ViewArea FrameComposer::ChangedArea(const Frame& frame, int w, int h) const {
  ViewArea area;
  const uint8_t* now = frame.pixels.data();
  const uint8_t* before = pixels_.data();
  auto differs = [&](int y) { return FirstDifference(now + y * w, before + y * w, 0, w) < w; };
  int top = 0, bottom = h - 1;
  while (top < h && !differs(top)) ++top;
  while (bottom > top && !differs(bottom)) --bottom;
  if (top < h) {
    area.rows.Take(top, bottom);
    // Each row looked at only outside the columns found so far.
    int left = w, right = -1;
    for (int y = top; y <= bottom; ++y) {
      left = FirstDifference(now + y * w, before + y * w, 0, left);
      right = std::max(right, LastDifference(now + y * w, before + y * w, right + 1, w));
    }
    area.columns.Take(left, right);
  }
  if (pointer_ == PointerDrawing::Hidden) return area;
  const bool moved = frame.pointerVisible != pointerVisible_ ||
                     (frame.pointerVisible && (frame.pointerX != pointerX_ || frame.pointerY != pointerY_));
  if (!moved) return area;
  auto take_pointer = [&](int x, int y) {
    area.rows.Take(std::max(y, 0), std::min(y + kPointerHeight - 1, h - 1));
    area.columns.Take(std::max(x, 0), std::min(x + kPointerWidth - 1, w - 1));
  };
  if (pointerVisible_) take_pointer(pointerX_, pointerY_);
  if (frame.pointerVisible) take_pointer(frame.pointerX, frame.pointerY);
  return area;
}

RowSpan FrameComposer::Compose(const Frame& frame) {
  const int w = std::clamp(frame.width, 1, kMaxWidth), h = std::clamp(frame.height, 1, kMaxHeight);
  ViewArea area;
  if (everything_ || w != width_ || h != height_ || frame.palette != palette_) {
    area = {{0, h - 1}, {0, w - 1}};
  } else {
    area = ChangedArea(frame, w, h);
  }
  const RowSpan rows = area.rows;
  columns_ = area.columns;
  const auto size = static_cast<size_t>(w) * h;
  words_.resize(size);
  pixels_.resize(size);
  if (!rows.Empty()) {
    uint32_t colours[256];
    for (size_t i = 0; i < 256; ++i) colours[i] = pack_(frame.palette[i]);
    for (int y = rows.first; y <= rows.last; ++y) {
      const size_t row = static_cast<size_t>(y) * w;
      for (int x = columns_.first; x <= columns_.last; ++x) words_[row + x] = colours[frame.pixels[row + x]];
    }
    const auto begin = static_cast<size_t>(rows.first) * w, end = static_cast<size_t>(rows.last + 1) * w;
    std::memcpy(pixels_.data() + begin, frame.pixels.data() + begin, end - begin);
    if (pointer_ == PointerDrawing::Drawn && frame.pointerVisible) {
      DrawPointer(words_.data(), w, h, frame.pointerX, frame.pointerY, pack_(Rgb{0, 0, 0}),
                  pack_(Rgb{255, 255, 255}));
    }
  }
  everything_ = false;
  width_ = w, height_ = h;
  generation_ = frame.generation;
  palette_ = frame.palette;
  pointerVisible_ = frame.pointerVisible;
  pointerX_ = frame.pointerX, pointerY_ = frame.pointerY;
  return rows;
}

}  // namespace lumiere
