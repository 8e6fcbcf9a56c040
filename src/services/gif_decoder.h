// Decodes the first image of a GIF file from bytes, with giflib. Bounded:
// pictures over 4096 x 4096 (logical screen or image) are refused before any
// pixel memory is taken, and only the first image is decoded. The transparent
// colour of the image's graphic control extension, and the logical screen
// where the image does not cover it when there is no global colour table,
// are marked as showing what lies underneath.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/frame.h"

namespace lumiere {

struct DecodedPicture {
  // Pixel values besides the palette indices 0..255.
  static constexpr uint16_t kBackground = 256;  // the logical screen's background colour
  static constexpr uint16_t kUnderneath = 257;  // transparent: the screen below shows

  int width = 0, height = 0;     // the logical screen
  std::vector<uint16_t> pixels;  // palette indices, kBackground or kUnderneath, width per row
  std::vector<Rgb> palette;      // the colours the indices name (the image's table)
  Rgb background;                // from the global colour table
};

inline constexpr int kMaxPictureSide = 4096;

// On failure returns nothing and sets `error` to a short reason.
std::optional<DecodedPicture> DecodeGif(std::span<const uint8_t> bytes, std::string& error);

}  // namespace lumiere
