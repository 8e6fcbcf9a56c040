// A frame's colours; see frame_composer.h.
#include "platform/frame_composer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/pointer.h"

namespace lumiere {

FrameComposer::FrameComposer(PackColour pack, PointerDrawing pointer) : pack_(std::move(pack)), pointer_(pointer) {}

bool FrameComposer::Pending(const Frame& frame) const {
  if (everything_ || frame.generation != generation_) return true;
  if (pointer_ == PointerDrawing::Hidden) return false;
  if (frame.pointerVisible != pointerVisible_) return true;
  return frame.pointerVisible && (frame.pointerX != pointerX_ || frame.pointerY != pointerY_);
}

// The rows whose pixels changed, and those under the pointer where it was
// and where it is when it moved.
RowSpan FrameComposer::ChangedRows(const Frame& frame, int w, int h) const {
  RowSpan rows;
  const uint8_t* now = frame.pixels.data();
  const uint8_t* before = pixels_.data();
  const auto row_bytes = static_cast<size_t>(w);
  int top = 0, bottom = h - 1;
  while (top < h && std::memcmp(now + top * w, before + top * w, row_bytes) == 0) ++top;
  while (bottom > top && std::memcmp(now + bottom * w, before + bottom * w, row_bytes) == 0) --bottom;
  if (top < h) rows.Take(top, bottom);
  if (pointer_ == PointerDrawing::Hidden) return rows;
  const bool moved = frame.pointerVisible != pointerVisible_ ||
                     (frame.pointerVisible && (frame.pointerX != pointerX_ || frame.pointerY != pointerY_));
  if (!moved) return rows;
  auto take_pointer = [&](int y) { rows.Take(std::max(y, 0), std::min(y + kPointerHeight - 1, h - 1)); };
  if (pointerVisible_) take_pointer(pointerY_);
  if (frame.pointerVisible) take_pointer(frame.pointerY);
  return rows;
}

RowSpan FrameComposer::Compose(const Frame& frame) {
  const int w = std::clamp(frame.width, 1, kMaxWidth), h = std::clamp(frame.height, 1, kMaxHeight);
  RowSpan rows;
  if (everything_ || w != width_ || h != height_ || frame.palette != palette_) {
    rows = {0, h - 1};
  } else {
    rows = ChangedRows(frame, w, h);
  }
  const auto size = static_cast<size_t>(w) * h;
  words_.resize(size);
  pixels_.resize(size);
  if (!rows.Empty()) {
    uint32_t colours[256];
    for (size_t i = 0; i < 256; ++i) colours[i] = pack_(frame.palette[i]);
    const auto begin = static_cast<size_t>(rows.first) * w, end = static_cast<size_t>(rows.last + 1) * w;
    for (size_t i = begin; i < end; ++i) words_[i] = colours[frame.pixels[i]];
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
