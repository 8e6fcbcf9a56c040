// The program's own mouse pointer: an arrow drawn over the presented picture
// (never into the frame), white with a black outline, its tip at the pointer
// position, in pixels of the current mode.
#pragma once

#include <cstdint>

namespace lumiere {

inline constexpr int kPointerWidth = 11;
inline constexpr int kPointerHeight = 16;

// Paints the arrow with its tip at (`x`, `y`) into `pixels` (`w` x `h`, one
// 32-bit colour each, `w` per row), clipped to the buffer.
void DrawPointer(uint32_t* pixels, int w, int h, int x, int y, uint32_t black, uint32_t white);

}  // namespace lumiere
