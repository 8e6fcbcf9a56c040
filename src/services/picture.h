// Showing a prepared picture: decode `pictureFile` from the pictures folder,
// draw it in the current mode, then put the pointer at (250, 180), show it and
// read the mouse. A picture that cannot be shown leaves the screen as it was
// and is reported once on stderr; the program goes on.
#pragma once

#include "services/globals.h"
#include "services/services.h"

namespace lumiere {

void ShowPicture(Services& sv, Globals& g);

// Decodes and draws only (no pointer steps); false when the file could not be
// shown. Used by ShowPicture and the picture tests.
bool DrawPictureFile(Services& sv, const std::string& file);

}  // namespace lumiere
