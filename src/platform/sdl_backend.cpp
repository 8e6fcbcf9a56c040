// Runs on: nothing yet. Cannot: open a window. Depends on: nothing.
#include "platform/sdl_backend.h"

namespace lumiere {

std::unique_ptr<Backend> MakeSdlBackend(const WindowOptions&, std::string& error) {
  error = "the window backend is not built in";
  return nullptr;
}

}  // namespace lumiere
