// The window's size as the X server has it. Asked for full screen, SDL takes
// the display's size at once; with no window manager, or one that refuses,
// the window keeps its own, and a frame placed in SDL's size would be shifted
// and cut off. Elsewhere (Wayland, other systems) the size is unknown and
// SDL's is used.
#pragma once

#include <SDL.h>

namespace lumiere {

class ServerWindowSize {
 public:
  ServerWindowSize() = default;
  ServerWindowSize(const ServerWindowSize&) = delete;
  ServerWindowSize& operator=(const ServerWindowSize&) = delete;
  ~ServerWindowSize();

  // Finds the X11 window behind `window`, if there is one.
  void Attach(SDL_Window* window);
  // False when the size cannot be known.
  bool Get(int& w, int& h) const;

 private:
  void* library_ = nullptr;  // libX11, the one SDL has loaded already
  void* getGeometry_ = nullptr;
  void* display_ = nullptr;
  unsigned long window_ = 0;
};

}  // namespace lumiere
