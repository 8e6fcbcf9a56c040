// The runner's output files: a frame as an RGB PNG through its palette
// (libpng), without the pointer, and any bytes written whole or not at all.
#pragma once

#include <string>
#include <string_view>

#include "platform/frame.h"

namespace lumiere {

// The PNG file's bytes; false with libpng's reason when encoding fails.
bool EncodePng(const Frame& frame, std::string& bytes, std::string& error);

// Writes `bytes` as the file `path` without ever leaving a partial file (see
// ReplacedFile). False with the system's reason ("No space left on device").
bool WriteFileWhole(const std::string& path, std::string_view bytes, std::string& error);

// EncodePng, then WriteFileWhole.
bool WritePng(const Frame& frame, const std::string& path, std::string& error);

}  // namespace lumiere
