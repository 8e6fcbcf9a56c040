// Checks shared by the tests of the drawn diagrams: a drawing step run on a
// bare screen, pixel counts, and how much of a segment a drawn ray covers.
#pragma once

#include <cmath>
#include <cstdlib>
#include <string>

#include "session/text_readback.h"
#include "test_support.h"

namespace lumiere::testing {

// A drawing step run once on a bare mode-12 screen, with its text read back.
struct Diagram {
  Surface s;
  std::string text;
  void Draw(void (*draw)(Services&, Globals&)) {
    draw(s.sv, s.g);
    text = ReadTextGrid(s.sv.frame());
  }
  const Frame& frame() const { return s.sv.frame(); }
  int Pixel(int x, int y) const { return s.Pixel(x, y); }
  int Count(int colour) const {
    int n = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) n += Pixel(x, y) == colour;
    return n;
  }
  // Share of the points along a segment (three steps at each end left out,
  // clipped to the screen) with a pixel of `colour` at most one pixel across
  // the segment.
  double Share(int x1, int y1, int x2, int y2, int colour) const {
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    const bool xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
    int inside = 0, hits = 0;
    for (int k = 3; k <= steps - 3; ++k) {
      const int x = static_cast<int>(std::lround(x1 + (x2 - x1) * double(k) / steps));
      const int y = static_cast<int>(std::lround(y1 + (y2 - y1) * double(k) / steps));
      if (x < 0 || y < 0 || x > 639 || y > 479) continue;
      ++inside;
      bool hit = false;
      for (int d = -1; d <= 1; ++d) hit |= Pixel(xMajor ? x : x + d, xMajor ? y + d : y) == colour;
      hits += hit;
    }
    return inside == 0 ? 0.0 : double(hits) / inside;
  }
};

// Pixels of `colour` outside the two legend samples at x = 128.
inline int CountOutsideLegend(const Frame& f, int colour) {
  int n = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (f.At(x, y) == colour && !(x >= 128 && x <= 131 && y >= 4 && y <= 86)) ++n;
  return n;
}

// Share of the on-screen points of a segment that have a ray pixel (cyan)
// within one pixel in any direction; clipped far end points are fine.
inline double RayShare(const Frame& f, int x1, int y1, int x2, int y2) {
  int seen = 0, hit = 0;
  for (int i = 1; i < 2000; ++i) {
    const double t = i / 2000.0;
    const int x = static_cast<int>(std::lround(x1 + t * (x2 - x1)));
    const int y = static_cast<int>(std::lround(y1 + t * (y2 - y1)));
    if (x < 1 || y < 1 || x > 638 || y > 478) continue;
    ++seen;
    bool near = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) near = near || f.At(x + dx, y + dy) == 3;
    hit += near;
  }
  return seen == 0 ? 0.0 : static_cast<double>(hit) / seen;
}

// `s` followed by blanks up to n cells (é and à take one cell, two bytes).
inline std::string Padded(const std::string& s, size_t n) {
  size_t cells = 0;
  for (unsigned char c : s) cells += (c & 0xC0) != 0x80;
  return s + std::string(n - cells, ' ');
}

}  // namespace lumiere::testing
