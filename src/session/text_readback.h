// Reads the text grid back from the pixels: each cell is the character whose
// glyph its pixels show exactly, in one colour other than 0 on colour 0; a
// cell of colour 0 only is a space; any other cell is '·'. UTF-8, one line
// per text row.
#pragma once

#include <string>

#include "platform/frame.h"

namespace lumiere {

std::string ReadTextGrid(const Frame& frame);

}  // namespace lumiere
