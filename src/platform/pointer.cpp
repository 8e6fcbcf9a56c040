// The arrow pointer; see pointer.h.
#include "platform/pointer.h"

namespace lumiere {
namespace {

// 'B' outline, 'W' body, ' ' see-through.
constexpr const char* kArrow[kPointerHeight] = {
    "B          ",
    "BB         ",
    "BWB        ",
    "BWWB       ",
    "BWWWB      ",
    "BWWWWB     ",
    "BWWWWWB    ",
    "BWWWWWWB   ",
    "BWWWWWWWB  ",
    "BWWWWWWWWB ",
    "BWWWWWBBBBB",
    "BWWBWWB    ",
    "BWB BWWB   ",
    "BB  BWWB   ",
    "B    BWWB  ",
    "     BBBB  ",
};

}  // namespace

void DrawPointer(uint32_t* pixels, int w, int h, int x, int y, uint32_t black, uint32_t white) {
  for (int row = 0; row < kPointerHeight; ++row) {
    const int py = y + row;
    // Clipping cell by cell lets the tip lie outside the buffer: with y = -3 the first row painted
    // is arrow row 3, at the buffer's top.
    if (py < 0 || py >= h) continue;
    for (int column = 0; column < kPointerWidth; ++column) {
      const int px = x + column;
      if (px < 0 || px >= w) continue;
      const char cell = kArrow[row][column];
      // A space matches neither test, so the picture shows through. With w = 640 and the tip at
      // (10, 2), row 1, column 1 is black at index 3 * 640 + 11 = 1931.
      if (cell == 'B') pixels[py * w + px] = black;
      if (cell == 'W') pixels[py * w + px] = white;
    }
  }
}

}  // namespace lumiere
