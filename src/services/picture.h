// Showing a prepared picture: decode `pictureFile` from the pictures folder,
// draw it in the current mode, wait until no mouse button is held, then put
// the pointer at (250, 180), show it and read the mouse. A picture that cannot be shown leaves the screen as it was
// and is reported once on stderr; the program goes on.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "services/globals.h"
#include "services/services.h"

namespace lumiere {

void ShowPicture(Services& sv, Globals& g);

// Decodes and draws only (no pointer steps); false when the file could not be
// shown (reported once per file on stderr). Used by ShowPicture and the tests.
bool DrawPictureFile(Services& sv, const std::string& file);

// Decodes GIF bytes and draws them at (0, 0) in the current mode: in mode 12
// each picture colour becomes the nearest default colour (an exact match
// keeps its number); in mode 13 the picture's palette becomes the display's.
// False with a reason, leaving the screen as it was, when the bytes are not a
// picture that can be shown.
bool DrawPictureBytes(Services& sv, std::span<const uint8_t> bytes, std::string& error);

}  // namespace lumiere
