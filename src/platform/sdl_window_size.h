// The window's size as the X server has it. Asked for full screen, SDL takes
// the display's size at once; with no window manager, or one that refuses,
// the window keeps its own, and a frame placed in SDL's size would be shifted
// and cut off. Elsewhere (Wayland, other systems) the size is unknown and
// SDL's is used.
//
// ServerEvents waits for the window's X events itself. SDL's own wait
// (SDL_WaitEventTimeout) handles an event inside the wait, and each input or
// window event it posts there wakes the wait by a message sent to the window
// on a second connection; the one the close request posts reaches the server
// after, or before, the window's destruction on the first connection, as the
// server picks: after it, it is an X error that ends the process (seen under
// load). Waiting on the connection, then letting SDL take the events, sends
// no such message.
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

class ServerEvents {
 public:
  ServerEvents() = default;
  ServerEvents(const ServerEvents&) = delete;
  ServerEvents& operator=(const ServerEvents&) = delete;
  ~ServerEvents();

  // Finds the X11 connection behind `window`, if there is one.
  void Attach(SDL_Window* window);
  // Sleeps until an event comes from the X server or `timeout_ms` passes;
  // false (at once) when there is no X11 connection to wait on.
  bool Wait(int timeout_ms) const;

 private:
  void* library_ = nullptr;
  void* eventsQueued_ = nullptr;
  void* display_ = nullptr;
  int connection_ = -1;
};

}  // namespace lumiere
