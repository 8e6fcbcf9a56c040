// A point of a diagram, in screen pixels, and the field test the mirror,
// lens and instrument screens share.
#pragma once

#include <cstdint>

namespace lumiere {

struct ImagePoint {
  int16_t x = 0;
  int16_t y = 0;
  bool operator==(const ImagePoint&) const = default;
};

// A point is in the field when 0 < x < 639 and 0 < y < 399.
inline bool InField(int x, int y) { return x > 0 && x < 639 && y > 0 && y < 399; }
inline bool InField(ImagePoint image) { return InField(image.x, image.y); }

}  // namespace lumiere
