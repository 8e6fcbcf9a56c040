// Output files written whole or not at all.
#pragma once

#include <string>
#include <string_view>

namespace lumiere {

// Writes `bytes` as the file `path` without ever leaving a partial file: into
// a new file beside it, renamed over `path` once complete. A path naming
// something other than a regular file (a device, a pipe) is written in place.
// False with the system's reason ("No space left on device") on failure.
bool WriteFileWhole(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace lumiere
