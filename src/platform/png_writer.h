// The runner's shots: a frame as an RGB PNG through its palette (libpng),
// without the pointer.
#pragma once

#include <string>

#include "platform/frame.h"

namespace lumiere {

// The PNG file's bytes; false with libpng's reason when encoding fails.
bool EncodePng(const Frame& frame, std::string& bytes, std::string& error);

// EncodePng, then WriteFileWhole.
bool WritePng(const Frame& frame, const std::string& path, std::string& error);

}  // namespace lumiere
