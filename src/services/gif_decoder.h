// Decodes the first image of a GIF file from bytes, with giflib. Bounded:
// pictures over 4096 x 4096 (logical screen or image) are refused before any
// pixel memory is taken, and only the first image is decoded.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/frame.h"

namespace lumiere {

struct DecodedPicture {
  int width = 0, height = 0;     // the logical screen
  std::vector<uint8_t> pixels;   // colour indices, width per row
  std::vector<Rgb> palette;      // the colours the indices name
};

inline constexpr int kMaxPictureSide = 4096;
inline constexpr size_t kMaxPictureFileBytes = 32u << 20;

// On failure returns nothing and sets `error` to a short reason.
std::optional<DecodedPicture> DecodeGif(std::span<const uint8_t> bytes, std::string& error);

}  // namespace lumiere
