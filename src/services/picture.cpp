#include "services/picture.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#include "text/cp437_text.h"
#include "services/gif_decoder.h"
#include "platform/picture_file.h"

namespace lumiere {
namespace {

// The entry of `palette` (of `count`) nearest to c; the first exact match when there is one.
uint8_t NearestColour(const Rgb* palette, int count, Rgb c) {
  int best = 0;
  long best_distance = std::numeric_limits<long>::max();
  for (int i = 0; i < count; ++i) {
    const Rgb p = palette[i];
    const long dr = long(c.r) - p.r, dg = long(c.g) - p.g, db = long(c.b) - p.b;
    const long distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return static_cast<uint8_t>(best);
}

}  // namespace

bool DrawPictureBytes(Services& sv, std::span<const uint8_t> bytes, std::string& error) {
  std::optional<DecodedPicture> picture = DecodeGif(bytes, error);
  if (!picture) return false;
  // Each picture value to a screen colour: in mode 13 the picture's palette
  // becomes the display's, in mode 12 each colour becomes the nearest default one.
  uint8_t map[DecodedPicture::kBackground + 1];
  const int colours = static_cast<int>(picture->palette.size());
  if (sv.mode() == 13) {
    for (int i = 0; i < colours; ++i) sv.SetPaletteEntry(i, picture->palette[static_cast<size_t>(i)]);
    for (int i = 0; i < 256; ++i) map[i] = static_cast<uint8_t>(i);
    map[DecodedPicture::kBackground] = NearestColour(picture->palette.data(), colours, picture->background);
  } else {
    const Rgb* defaults = sv.frame().palette.data();
    for (int i = 0; i < 256; ++i) map[i] = NearestColour(defaults, 16, picture->palette[static_cast<size_t>(i)]);
    map[DecodedPicture::kBackground] = NearestColour(defaults, 16, picture->background);
  }
  std::vector<uint8_t> pixels(picture->pixels.size());
  for (int y = 0; y < picture->height; ++y) {
    for (int x = 0; x < picture->width; ++x) {
      const size_t i = static_cast<size_t>(y) * picture->width + x;
      const uint16_t p = picture->pixels[i];
      // Transparent pixels take what the screen shows (off screen, anything: they are clipped).
      pixels[i] = p == DecodedPicture::kUnderneath ? static_cast<uint8_t>(std::max(sv.GetPixel(x, y), 0)) : map[p];
    }
  }
  sv.BlitPixels(0, 0, picture->width, picture->height, pixels.data(), picture->width);
  return true;
}

bool DrawPictureFile(Services& sv, const std::string& file) {
  // The first folder that holds the file decides; a file there that cannot
  // be shown is not looked for further.
  // An edition with a catalogue looks in each folder's folder of that name
  // first (en/, fr_corrige/): the pictures whose words are the edition's,
  // drawn from the same code as the original ones.
  const std::string_view own = CatalogueOf(sv.textEdition());
  std::vector<std::string> folders;
  for (const std::string& folder : sv.pictureFolders()) {
    if (!own.empty()) folders.push_back(folder + "/" + std::string(own));
    folders.push_back(folder);
  }
  std::vector<uint8_t> bytes;
  std::string error, path, looked_in;
  for (const std::string& folder : folders) {
    path = folder + "/" + file;
    if (ReadPictureFile(path, bytes, error)) {
      if (DrawPictureBytes(sv, bytes, error)) return true;
      break;
    }
    if (error != kPictureNotFound) break;
    looked_in += (looked_in.empty() ? "" : ", ") + folder;
  }
  if (!sv.FirstFailureOf(file)) return false;
  if (error == kPictureNotFound) {
    std::fprintf(stderr, "lumiere: picture %s not shown: %s in %s\n", file.c_str(), kPictureNotFound, looked_in.c_str());
  } else {
    std::fprintf(stderr, "lumiere: picture %s not shown: %s\n", path.c_str(), error.c_str());
  }
  return false;
}

void ShowPicture(Services& sv, Globals& g) {
  DrawPictureFile(sv, Cp437ToUtf8(g.pictureFile));
  // Showing a picture takes no time here, so a click that left the previous
  // screen may still be held: wait for the buttons to come up, so that the
  // menu's loop does not take that click for a choice (or, for the right
  // button, for the end of the program).
  sv.WaitForButtonsUp();
  // Save the 9 x 17 block under the pointer's new spot, move the pointer
  // there and write the block back, so the spot keeps the picture's pixels.
  constexpr int kLeft = 250, kTop = 180, kWidth = 9, kHeight = 17;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      g.blockBuffer[static_cast<size_t>(y * kWidth + x)] = static_cast<int16_t>(sv.GetPixel(kLeft + x, kTop + y));
  g.pointerTargetX = kLeft;
  g.pointerTargetY = kTop;
  sv.MouseMoveTo(g.pointerTargetX, g.pointerTargetY);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int16_t saved = g.blockBuffer[static_cast<size_t>(y * kWidth + x)];
      if (saved >= 0) sv.SetPixel(kLeft + x, kTop + y, saved);
    }
  }
  sv.MouseShow();
  sv.MouseRead(g.buttons, g.mouseX, g.mouseY);
}

}  // namespace lumiere
