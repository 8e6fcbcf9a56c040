// Writes a frame as an RGB PNG through its palette (libpng), without the pointer.
#pragma once

#include <string>

#include "platform/frame.h"

namespace lumiere {

// False with a reason when the file cannot be written.
bool WritePng(const Frame& frame, const std::string& path, std::string& error);

}  // namespace lumiere
