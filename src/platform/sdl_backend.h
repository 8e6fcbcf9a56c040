// The window backend: a real SDL2 window showing the frame as large as it
// fits, sharply scaled or at whole factors.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/view_layout.h"

namespace lumiere {

struct WindowOptions {
  int scale = 0;            // first whole scale factor; 0 = the largest size that fits the desktop, at most 3x
  Scaling scaling = Scaling::Sharp;  // Whole with --scale or --entier
  bool fullscreen = false;  // start in full screen
  bool stats = false;       // print what was presented and how fast on stderr at the end (--stats)
};

// Opens the window. Returns nullptr and sets `error` to the cause and the
// remedy when no display can be opened.
std::unique_ptr<Backend> MakeSdlBackend(const WindowOptions& options, std::string& error);

}  // namespace lumiere
