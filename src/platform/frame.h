// The picture the program shows: one colour number per pixel, the palette
// that maps numbers to RGB, and the pointer overlay. The display service
// owns it and changes it; a backend only reads it when it presents a frame
// or writes a screenshot.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace lumiere {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

inline constexpr int kMaxWidth = 640;
inline constexpr int kMaxHeight = 480;

struct Frame {
  int16_t mode = 0;    // 0 text, 12 (640 x 480, 16 colours), 13 (320 x 200, 256 colours)
  int width = kMaxWidth;   // size of the current mode in pixels
  int height = kMaxHeight;
  std::array<uint8_t, kMaxWidth * kMaxHeight> pixels{};  // row-major, width per row
  std::array<Rgb, 256> palette{};
  bool pointerVisible = false;  // the mouse pointer is drawn over the frame, never into it
  int16_t pointerX = 0, pointerY = 0;
  uint64_t generation = 0;  // raised by every change that can show on screen

  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

}  // namespace lumiere
