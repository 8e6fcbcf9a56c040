// Runs on: Linux, in a desktop session SDL2 can open (X11 or Wayland); only Linux is built and tested.
// Cannot: run without a display (MakeSdlBackend then fails; run headless instead).
// Depends on: SDL2 (video, and audio for the bell); sdl_events, sdl_presenter, sdl_window_size, sdl_bell.
//
// The window backend's waits and its window. Presentation is lazy and
// rate-limited: a frame is shown only when it or the pointer changed, at most
// once per display refresh, and never by blocking on vertical sync. The
// waits show a pending frame before they sleep, and CollectEvents shows it
// too when a refresh interval has passed, so a program that draws in a busy
// loop is still seen. The frame fills the largest 4:3 rectangle the window
// shows (sharp scaling), or the largest whole factor (--scale, --entier).
#include "platform/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "platform/present_stats.h"
#include "platform/sdl_bell.h"
#include "platform/sdl_events.h"
#include "platform/sdl_presenter.h"
#include "platform/sdl_window_size.h"
#include "platform/view_layout.h"

namespace lumiere {
namespace {

constexpr const char* kTitle = "Lumière — optique géométrique";
constexpr int kDecorationAllowance = 32;   // title bar height not counted in the usable area
constexpr int64_t kIdleSleepUs = 15'000;   // WaitForInput's rest when nothing is pending
constexpr int64_t kFrameWaitUs = 2'000'000;  // how long a window manager may take to frame the window

class SdlBackend final : public Backend {
 public:
  SdlBackend()
      : events_([this](int x, int y) { return WindowToMode(x, y); },
                [this](const std::string& key) {
                  if (stats_) stats_->OnKey(key, NowUs(), presenter_.frame() ? presenter_.frame()->generation : 0);
                }) {}
  ~SdlBackend() override;
  bool Open(const WindowOptions& options, std::string& error);

  void AttachFrame(const Frame* frame) override { presenter_.Attach(frame); }
  int64_t NowUs() override;
  bool CollectEvents(std::vector<InputEvent>& out) override;
  void WaitUntil(int64_t deadline_us) override;
  void WaitForInput() override;
  void Beep() override { bell_.Ring(NowUs()); }
  int MouseButtonCount() override { return 3; }
  void WarpPointer(int16_t x, int16_t y) override;
  void Shutdown() override;

 private:
  void Drain();
  void Act(WindowAction action);
  ModePoint WindowToMode(int window_x, int window_y) const;
  void ToggleFullscreen();
  void MeasureWindow();
  void FitFrame();
  void FollowPointer();

  int64_t PresentDueUs() const { return lastPresentUs_ + refreshIntervalUs_; }
  void Present();
  ViewRect OutputView(int& out_w, int& out_h) const;
  ViewRect VisibleView(int out_w, int out_h) const {
    return PlaceView(std::min(out_w, shownW_), std::min(out_h, shownH_), scaling_);
  }
  int ModeWidth() const;
  int ModeHeight() const;

  SDL_Window* window_ = nullptr;
  bool videoStarted_ = false;
  Scaling scaling_ = Scaling::Sharp;
  SDL_Rect usable_{0, 0, kViewWidth, kViewHeight};  // the desktop's usable area
  int64_t fitFrameUntilUs_ = 0;  // the first size waits for the window manager's frame till then
  ServerWindowSize serverSize_;
  ServerEvents serverEvents_;
  int shownW_ = INT_MAX, shownH_ = INT_MAX;  // the part of the window's pixels the display shows
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();

  SdlPresenter presenter_;
  SdlEvents events_;
  int64_t lastPresentUs_ = -1'000'000;
  int64_t refreshIntervalUs_ = 16'667;

  SdlBell bell_;
  bool bellStarted_ = false;
  std::unique_ptr<PresentStats> stats_;  // only with --stats
};

SdlBackend::~SdlBackend() {
  // The bell goes first: SDL_Quit would close its device under it.
  const bool audio_stopped = bell_.Stop();
  if (window_) SDL_DestroyWindow(window_);
  if (!videoStarted_) return;
  if (audio_stopped) {
    SDL_Quit();
  } else {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the device still closing ends with the process
  }
}

bool SdlBackend::Open(const WindowOptions& options, std::string& error) {
  if (options.stats) stats_ = std::make_unique<PresentStats>();
  scaling_ = options.scale > 0 ? Scaling::Whole : options.scaling;
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  const std::string headless = "; without a display, run headless: lumiere --headless --script FILE";
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError() + headless;
    return false;
  }
  videoStarted_ = true;
  // The audio devices' comings and goings: the program has no use for them.
  SDL_EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
  SDL_EventState(SDL_AUDIODEVICEREMOVED, SDL_IGNORE);
  // With no display SDL falls back to drivers that draw nowhere; a window
  // nobody sees would run for ever. Only an explicit SDL_VIDEODRIVER may ask for them.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error = "no display found (is DISPLAY or WAYLAND_DISPLAY set?)" + headless;
    return false;
  }

  OutputSize size{kViewWidth * options.scale, kViewHeight * options.scale};
  SDL_Rect usable{0, 0, kViewWidth, kViewHeight};
  if (options.scale <= 0) {
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    size = FirstWindowSize(usable.w, usable.h - kDecorationAllowance, scaling_);
  }
  uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
  if (!window_) {
    error = SDL_GetError() + headless;
    return false;
  }
  if (options.scale <= 0 && !options.fullscreen) {
    usable_ = usable;
    fitFrameUntilUs_ = NowUs() + kFrameWaitUs;
  }
  SDL_SetWindowMinimumSize(window_, kViewWidth, kViewHeight);
  serverSize_.Attach(window_);
  serverEvents_.Attach(window_);
  MeasureWindow();
  // The window's own surface. On X11 it is shared memory, and asking for it
  // so keeps a GPU driver out of the process (an OpenGL driver alone adds
  // some 90 MiB and 150 ms of start-up); where the video driver has no such
  // surface (Wayland, for one), SDL makes it from a texture.
  if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || !ByteChannels(*surface->format)) {
    error = std::string("no way to draw in it: ") +
            (surface ? "the display does not have 32 bits a pixel, 8 a colour" : SDL_GetError());
    return false;
  }

  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window_), 0), &mode) == 0 &&
      mode.refresh_rate >= 30) {
    refreshIntervalUs_ = 1'000'000 / std::min(mode.refresh_rate, 240);
  }
  SDL_ShowCursor(SDL_DISABLE);  // the program draws its own pointer
  SDL_StartTextInput();
  return true;
}

int64_t SdlBackend::NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_)
      .count();
}

int SdlBackend::ModeWidth() const {
  const Frame* frame = presenter_.frame();
  return frame ? std::clamp(frame->width, 1, kMaxWidth) : kMaxWidth;
}

int SdlBackend::ModeHeight() const {
  const Frame* frame = presenter_.frame();
  return frame ? std::clamp(frame->height, 1, kMaxHeight) : kMaxHeight;
}

// Takes every waiting SDL event: input becomes pending InputEvents, window
// events are handled here. Closing the window ends the program.
void SdlBackend::Drain() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Act(events_.Translate(event));
  events_.EndOfBatch();
  bell_.Idle(NowUs());
}

void SdlBackend::Act(WindowAction action) {
  if (action == WindowAction::ToggleFullscreen) ToggleFullscreen();
  if (action == WindowAction::Repaint) {
    FitFrame();
    MeasureWindow();
    presenter_.Repaint();
    FollowPointer();
  }
}

// The pointer taken again where it is now, once the window changed: a move
// read while the window was changing size was mapped through the other
// size, and a pointer that stays still sends no move to mend it.
void SdlBackend::FollowPointer() {
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MOUSE_FOCUS) == 0) return;
  int global_x = 0, global_y = 0, window_x = 0, window_y = 0;
  SDL_GetGlobalMouseState(&global_x, &global_y);
  SDL_GetWindowPosition(window_, &window_x, &window_y);
  events_.PointerAt(global_x - window_x, global_y - window_y);
}

// Once the window manager has framed the new window, its frame is known:
// the window takes the largest size that fits the usable area with it (a
// manager would otherwise cut it to fit, out of 4:3, or let it run off the
// screen). Done once, and only just after the start.
void SdlBackend::FitFrame() {
  if (fitFrameUntilUs_ == 0) return;
  if (NowUs() > fitFrameUntilUs_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) {
    fitFrameUntilUs_ = 0;
    return;
  }
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0 || top + bottom + left + right == 0) return;
  fitFrameUntilUs_ = 0;
  const OutputSize framed = FirstWindowSize(usable_.w - left - right, usable_.h - top - bottom, scaling_);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (framed.w == w && framed.h == h) return;
  SDL_SetWindowSize(window_, framed.w, framed.h);
  SDL_SetWindowPosition(window_, usable_.x + left + (usable_.w - left - right - framed.w) / 2,
                        usable_.y + top + (usable_.h - top - bottom - framed.h) / 2);
}

// The mode pixel under a window position: the one that weighs more in the
// screen pixel there (the window's coordinates may be fewer than its pixels).
ModePoint SdlBackend::WindowToMode(int window_x, int window_y) const {
  int out_w = 0, out_h = 0;
  const ViewRect view = OutputView(out_w, out_h);
  int win_w = 0, win_h = 0;
  SDL_GetWindowSize(window_, &win_w, &win_h);
  const int px = win_w > 0 ? static_cast<int>(static_cast<int64_t>(window_x) * out_w / win_w) : window_x;
  const int py = win_h > 0 ? static_cast<int>(static_cast<int64_t>(window_y) * out_h / win_h) : window_y;
  return OutputToMode(px + 0.5, py + 0.5, view, ModeWidth(), ModeHeight());
}

void SdlBackend::WarpPointer(int16_t x, int16_t y) {
  // Only a window the learner is using may take the system pointer.
  if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_INPUT_FOCUS | SDL_WINDOW_MOUSE_FOCUS)) == 0) return;
  int out_w = 0, out_h = 0;
  const ViewRect view = OutputView(out_w, out_h);
  int px = 0, py = 0;
  ModeToOutput(x, y, view, ModeWidth(), ModeHeight(), px, py);
  int win_w = 0, win_h = 0;
  SDL_GetWindowSize(window_, &win_w, &win_h);
  const int wx = out_w > 0 ? static_cast<int>(static_cast<int64_t>(px) * win_w / out_w) : px;
  const int wy = out_h > 0 ? static_cast<int>(static_cast<int64_t>(py) * win_h / out_h) : py;
  SDL_WarpMouseInWindow(window_, wx, wy);
  // The motion the warp causes lands on this pixel and is not reported again.
  events_.PointerMovedTo({static_cast<int16_t>(std::clamp<int>(x, 0, ModeWidth() - 1)),
                          static_cast<int16_t>(std::clamp<int>(y, 0, ModeHeight() - 1))});
}

void SdlBackend::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  MeasureWindow();
  presenter_.Repaint();
}

// Where the X server's size of the window is known and smaller than SDL's,
// the frame is placed in what is shown. A window manager that grants full
// screen later sends the new size, which measures it again.
void SdlBackend::MeasureWindow() {
  int w = 0, h = 0;
  if (!serverSize_.Get(w, h)) w = h = INT_MAX;
  if (w == shownW_ && h == shownH_) return;
  shownW_ = w, shownH_ = h;
  presenter_.Repaint();
}

bool SdlBackend::CollectEvents(std::vector<InputEvent>& out) {
  Drain();
  if (presenter_.Pending() && NowUs() >= PresentDueUs()) Present();
  events_.MoveTo(out);
  return false;
}

void SdlBackend::WaitUntil(int64_t deadline_us) {
  for (;;) {
    Drain();
    if (events_.HasPending()) return;
    int64_t now = NowUs();
    int64_t wake_us = deadline_us;
    if (presenter_.Pending()) {
      if (now >= PresentDueUs()) {
        Present();
        now = NowUs();
      } else {
        wake_us = std::min(wake_us, PresentDueUs());
      }
    }
    if (now >= deadline_us) return;
    const int64_t rest_us = wake_us - now;
    if (rest_us >= 1000) {
      // Whole milliseconds, rounded down; the remainder is slept below. On
      // X11 the wait is on the server's connection (see ServerEvents).
      const int rest_ms = static_cast<int>(std::min<int64_t>(rest_us / 1000, 1000));
      if (!serverEvents_.Wait(rest_ms)) SDL_WaitEventTimeout(nullptr, rest_ms);
    } else if (rest_us > 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(rest_us));
    }
  }
}

void SdlBackend::WaitForInput() {
  int64_t deadline_us = NowUs() + kIdleSleepUs;
  // A frame drawn just after the last presentation is shown before the rest ends.
  if (presenter_.Pending()) deadline_us = std::max(deadline_us, PresentDueUs());
  WaitUntil(deadline_us);
}

void SdlBackend::Shutdown() {
  if (presenter_.Pending()) Present();
  if (stats_) std::fputs(stats_->Summary(refreshIntervalUs_).c_str(), stderr);
}

ViewRect SdlBackend::OutputView(int& out_w, int& out_h) const {
#if SDL_VERSION_ATLEAST(2, 26, 0)
  SDL_GetWindowSizeInPixels(window_, &out_w, &out_h);  // the window surface's size
#else
  SDL_GetWindowSize(window_, &out_w, &out_h);
#endif
  return VisibleView(out_w, out_h);
}

void SdlBackend::Present() {
  const int64_t slot_us = PresentDueUs();  // the earliest moment the rate limit allowed this frame
  const int64_t start_us = NowUs();
  const SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  const SdlPresenter::Presented presented =
      presenter_.Present(window_, VisibleView(surface->w, surface->h), scaling_);
  const uint64_t generation = presenter_.frame() ? presenter_.frame()->generation : 0;
  if (presented == SdlPresenter::Presented::Unchanged && stats_) stats_->OnUnchanged(start_us, slot_us, generation);
  if (presented != SdlPresenter::Presented::Sent) return;
  lastPresentUs_ = NowUs();
  if (stats_) {
    const auto wall = std::chrono::system_clock::now().time_since_epoch();
    stats_->OnPresent(start_us, lastPresentUs_, slot_us, generation,
                      std::chrono::duration_cast<std::chrono::microseconds>(wall).count());
  }
  if (!bellStarted_) {
    // Opening audio can take 100 ms: done once the first frame is on screen.
    bellStarted_ = true;
    bell_.Start();
  }
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const WindowOptions& options, std::string& error) {
  auto backend = std::make_unique<SdlBackend>();
  if (!backend->Open(options, error)) return nullptr;
  return backend;
}

}  // namespace lumiere
