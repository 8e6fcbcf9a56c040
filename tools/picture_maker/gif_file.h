// Writes one indexed picture as a single-image GIF with the given palette.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace picture_maker {

// `palette` has at most 256 entries; it is written padded to a power of two
// with black. Stops the maker with a message when the file cannot be written.
void WriteGif(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels,
              const std::vector<Rgb>& palette);

// A 16-colour picture with exactly the sixteen default colours, in order.
void WriteGif(const std::string& path, const Canvas& canvas);

}  // namespace picture_maker
