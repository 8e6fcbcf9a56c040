// Runs on: SDL2 on X11; elsewhere it knows no size and says so.
// Cannot: see a size the X server has not granted yet (a new one comes as a window event).
// Depends on: SDL2 (its window-manager info and object loading), libX11 loaded at run time.
#include "platform/sdl_window_size.h"

#include <poll.h>

#include <SDL_syswm.h>  // last: on X11 it brings Xlib's macros

namespace lumiere {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {
using GetGeometry = int (*)(Display*, Drawable, ::Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);
using EventsQueued = int (*)(Display*, int);
using ConnectionNumber = int (*)(Display*);

// The X11 display and window behind `window`, and libX11 (the one SDL has
// loaded already) opened once more; false where the window is not on X11.
bool FindX11(SDL_Window* window, void*& library, Display*& display, ::Window& x_window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  library = SDL_LoadObject("libX11.so.6");
  if (!library) return false;
  display = info.info.x11.display;
  x_window = info.info.x11.window;
  return true;
}
}  // namespace
#endif

ServerWindowSize::~ServerWindowSize() {
  if (library_) SDL_UnloadObject(library_);
}

void ServerWindowSize::Attach(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display = nullptr;
  ::Window x_window = 0;
  if (!FindX11(window, library_, display, x_window)) return;
  getGeometry_ = SDL_LoadFunction(library_, "XGetGeometry");
  display_ = display;
  window_ = x_window;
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

ServerEvents::~ServerEvents() {
  if (library_) SDL_UnloadObject(library_);
}

void ServerEvents::Attach(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display = nullptr;
  ::Window x_window = 0;
  if (!FindX11(window, library_, display, x_window)) return;
  const auto connection_number = reinterpret_cast<ConnectionNumber>(SDL_LoadFunction(library_, "XConnectionNumber"));
  eventsQueued_ = SDL_LoadFunction(library_, "XEventsQueued");
  if (!connection_number || !eventsQueued_) {
    eventsQueued_ = nullptr;
    return;
  }
  display_ = display;
  connection_ = connection_number(display);
#else
  (void)window;
#endif
}

bool ServerEvents::Wait(int timeout_ms) const {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!eventsQueued_) return false;
  // Events Xlib has read already (a reply's wait reads them too) are not on
  // the connection any more: they end the wait at once. This also flushes
  // the requests not sent yet.
  if (reinterpret_cast<EventsQueued>(eventsQueued_)(static_cast<Display*>(display_), QueuedAfterFlush) > 0) return true;
  pollfd connection{connection_, POLLIN, 0};
  poll(&connection, 1, timeout_ms);  // interrupted by a signal, it ends early: the caller looks again
  return true;
#else
  (void)timeout_ms;
  return false;
#endif
}

}  // namespace lumiere
