// Runs on: SDL2 on X11; elsewhere it knows no size and says so.
// Cannot: see a size the X server has not granted yet (a new one comes as a window event).
// Depends on: SDL2 (its window-manager info and object loading), libX11 loaded at run time.
#include "platform/sdl_window_size.h"

#include <SDL_syswm.h>  // last: on X11 it brings Xlib's macros

namespace lumiere {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {
using GetGeometry = int (*)(Display*, Drawable, ::Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);
}  // namespace
#endif

ServerWindowSize::~ServerWindowSize() {
  if (library_) SDL_UnloadObject(library_);
}

void ServerWindowSize::Attach(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  library_ = SDL_LoadObject("libX11.so.6");
  if (!library_) return;
  getGeometry_ = SDL_LoadFunction(library_, "XGetGeometry");
  display_ = info.info.x11.display;
  window_ = info.info.x11.window;
#else
  (void)window;
#endif
}

bool ServerWindowSize::Get(int& w, int& h) const {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!getGeometry_) return false;
  ::Window root = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  const auto get_geometry = reinterpret_cast<GetGeometry>(getGeometry_);
  if (!get_geometry(static_cast<Display*>(display_), window_, &root, &x, &y, &width, &height, &border, &depth)) {
    return false;
  }
  w = static_cast<int>(width), h = static_cast<int>(height);
  return true;
#else
  (void)w, (void)h;
  return false;
#endif
}

}  // namespace lumiere
