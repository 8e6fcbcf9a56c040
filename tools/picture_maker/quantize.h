// Reduces a full-colour picture to at most 256 colours of its own palette
// (median cut, then nearest colour with error diffusion), for the title
// picture, which is shown in a 256-colour mode.
#pragma once

#include <vector>

#include "canvas.h"

namespace picture_maker {

struct IndexedPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    std::vector<Rgb> palette;
};

// `rgb` holds width × height pixels. Deterministic: the same input gives the
// same palette and indices.
IndexedPicture Quantize(const std::vector<Rgb>& rgb, int width, int height, int max_colours);

// The picture in a given palette, each pixel its nearest colour.
IndexedPicture MapToPalette(const std::vector<Rgb>& rgb, int width, int height, const std::vector<Rgb>& palette);

}  // namespace picture_maker
