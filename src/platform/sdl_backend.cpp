// Runs on: Linux, in a desktop session SDL2 can open (X11 or Wayland); only Linux is built and tested.
// Cannot: run without a display (MakeSdlBackend then fails; run headless instead).
// Depends on: SDL2 (video, and audio for the bell); sdl_key_mapping, view_layout, pointer, sdl_bell.
//
// Presentation is lazy and rate-limited: a frame is shown only when its
// generation or the pointer changed, at most once per display refresh, and
// never by blocking on vertical sync. It writes the window's own surface
// (shared memory on X11): only the rows that changed since the last frame are
// converted and scaled, by whole pixels, and only their band is sent, so an
// arrow press costs about a millisecond, and the process loads no GPU driver. The waits show a pending frame before
// they sleep, and CollectEvents shows it too when a refresh interval has
// passed, so a program that draws in a busy loop is still seen.
#include "platform/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "platform/sdl_key_mapping.h"
#include "platform/present_stats.h"
#include "platform/sdl_bell.h"
#include "platform/pointer.h"
#include "platform/view_layout.h"

#include <SDL_syswm.h>  // last: on X11 it brings Xlib's macros

namespace lumiere {
namespace {

constexpr const char* kTitle = "Lumière — optique géométrique";
constexpr int kMaxDefaultScale = 3;
constexpr int kDecorationAllowance = 32;   // title bar height not counted in the usable area
constexpr int64_t kIdleSleepUs = 15'000;   // WaitForInput's rest when nothing is pending

InputEvent ButtonEvent(InputEvent::Kind kind, uint8_t button, int16_t x, int16_t y) {
  InputEvent input;
  input.kind = kind;
  input.button = button;
  input.x = x, input.y = y;
  return input;
}

// The window's size as the X server has it. Asked for full screen, SDL takes
// the display's size at once; with no window manager, or one that refuses,
// the window keeps its own, and a frame placed in SDL's size would be shifted
// and cut off. libX11 is the one SDL has loaded already. Elsewhere (Wayland,
// other systems) the size is unknown and SDL's is used.
class ServerWindowSize {
 public:
  ServerWindowSize() = default;
  ServerWindowSize(const ServerWindowSize&) = delete;
  ServerWindowSize& operator=(const ServerWindowSize&) = delete;
  ~ServerWindowSize() {
    if (library_) SDL_UnloadObject(library_);
  }

  void Attach(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    library_ = SDL_LoadObject("libX11.so.6");
    if (!library_) return;
    getGeometry_ = reinterpret_cast<GetGeometry>(SDL_LoadFunction(library_, "XGetGeometry"));
    display_ = info.info.x11.display;
    window_ = info.info.x11.window;
#else
    (void)window;
#endif
  }

  // False when the size cannot be known.
  bool Get(int& w, int& h) const {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!getGeometry_) return false;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!getGeometry_(display_, window_, &root, &x, &y, &width, &height, &border, &depth)) return false;
    w = static_cast<int>(width), h = static_cast<int>(height);
    return true;
#else
    (void)w, (void)h;
    return false;
#endif
  }

 private:
  void* library_ = nullptr;
#if defined(SDL_VIDEO_DRIVER_X11)
  using GetGeometry = int (*)(Display*, Drawable, ::Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);
  GetGeometry getGeometry_ = nullptr;
  Display* display_ = nullptr;
  ::Window window_ = 0;
#endif
};

class SdlBackend final : public Backend {
 public:
  ~SdlBackend() override;
  bool Open(const WindowOptions& options, std::string& error);

  void AttachFrame(const Frame* frame) override;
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
  void Translate(const SDL_Event& event);
  void TakeKeys(bool end_of_keys);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void MouseTo(int window_x, int window_y);
  void ToggleFullscreen();
  void MeasureWindow();

  bool FramePending() const;
  int64_t PresentDueUs() const { return lastPresentUs_ + refreshIntervalUs_; }
  void Present();
  void ScaleRows(SDL_Surface* surface, const ViewRect& view, int first_row, int last_row, SDL_Rect& band);
  ViewRect OutputView(int& out_w, int& out_h) const;
  ViewRect VisibleView(int out_w, int out_h) const {
    return PlaceView(std::min(out_w, shownW_), std::min(out_h, shownH_));
  }
  int ModeWidth() const { return frame_ ? std::clamp(frame_->width, 1, kMaxWidth) : kMaxWidth; }
  int ModeHeight() const { return frame_ ? std::clamp(frame_->height, 1, kMaxHeight) : kMaxHeight; }

  SDL_Window* window_ = nullptr;
  bool videoStarted_ = false;
  ServerWindowSize serverSize_;
  int shownW_ = INT_MAX, shownH_ = INT_MAX;  // the part of the window's pixels the display shows
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();

  const Frame* frame_ = nullptr;
  std::vector<uint32_t> rgb_ = std::vector<uint32_t>(static_cast<size_t>(kMaxWidth) * kMaxHeight);  // surface format
  std::vector<int> sourceX_;  // mode column shown by each column of the view
  bool mustPresent_ = true;  // the window needs painting whatever the frame did
  uint64_t shownGeneration_ = 0;
  bool shownPointerVisible_ = false;
  int16_t shownPointerX_ = 0, shownPointerY_ = 0;
  std::vector<uint8_t> shownPixels_ = std::vector<uint8_t>(static_cast<size_t>(kMaxWidth) * kMaxHeight);
  std::array<Rgb, 256> shownPalette_{};
  int shownWidth_ = 0, shownHeight_ = 0;
  const SDL_Surface* shownSurface_ = nullptr;
  int shownSurfaceW_ = 0, shownSurfaceH_ = 0;
  int64_t lastPresentUs_ = -1'000'000;
  int64_t refreshIntervalUs_ = 16'667;

  std::vector<InputEvent> pending_;
  KeyStream keys_;
  std::vector<std::string> keyEntries_;
  int16_t mouseX_ = -1, mouseY_ = -1;  // last position reported, in mode pixels
  uint8_t heldButtons_ = 0;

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
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  const std::string headless = "; without a display, run headless: lumiere --headless --script FILE";
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError() + headless;
    return false;
  }
  videoStarted_ = true;
  // With no display SDL falls back to drivers that draw nowhere; a window
  // nobody sees would run for ever. Only an explicit SDL_VIDEODRIVER may ask for them.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error = "no display found (is DISPLAY or WAYLAND_DISPLAY set?)" + headless;
    return false;
  }

  int scale = options.scale;
  if (scale <= 0) {
    SDL_Rect usable{0, 0, kViewWidth, kViewHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    scale = FittingScale(usable.w, usable.h - kDecorationAllowance, kMaxDefaultScale);
  }
  uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kViewWidth * scale, kViewHeight * scale, flags);
  if (!window_) {
    error = SDL_GetError() + headless;
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kViewWidth, kViewHeight);
  serverSize_.Attach(window_);
  MeasureWindow();
  // The window's own surface. On X11 it is shared memory, and asking for it
  // so keeps a GPU driver out of the process (an OpenGL driver alone adds
  // some 90 MiB and 150 ms of start-up); where the video driver has no such
  // surface (Wayland, for one), SDL makes it from a texture.
  if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->format->BytesPerPixel != 4) {
    error = std::string("no way to draw in it: ") + (surface ? "the display is not 32 bits a pixel" : SDL_GetError());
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

void SdlBackend::AttachFrame(const Frame* frame) {
  frame_ = frame;
  mustPresent_ = true;
}

int64_t SdlBackend::NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_)
      .count();
}

// Takes every waiting SDL event: input becomes pending InputEvents, window
// events are handled here. Closing the window ends the program.
void SdlBackend::Drain() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event);
  TakeKeys(true);
  bell_.Idle(NowUs());
}

void SdlBackend::Translate(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_TEXTINPUT) TakeKeys(true);
  switch (event.type) {
    case SDL_QUIT:
      throw ProgramExit{0};
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
      if (keys_.KeyDown(event.key.keysym.sym, event.key.keysym.mod, event.key.repeat != 0)) ToggleFullscreen();
      TakeKeys(false);
      break;
    case SDL_TEXTINPUT:
      keys_.Text(event.text.text);
      TakeKeys(false);
      break;
    case SDL_MOUSEMOTION:
      MouseTo(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      uint8_t button = 0;
      if (event.button.button == SDL_BUTTON_LEFT) button = 1;
      if (event.button.button == SDL_BUTTON_RIGHT) button = 2;
      if (event.button.button == SDL_BUTTON_MIDDLE) button = 4;
      if (button == 0) break;
      MouseTo(event.button.x, event.button.y);
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (down) {
        heldButtons_ |= button;
      } else {
        heldButtons_ &= static_cast<uint8_t>(~button);
      }
      pending_.push_back(ButtonEvent(down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp,
                                     button, mouseX_, mouseY_));
      break;
    }
    default:
      break;
  }
}

void SdlBackend::TakeKeys(bool end_of_keys) {
  keyEntries_.clear();
  keys_.Take(keyEntries_, end_of_keys);
  for (std::string& key : keyEntries_) {
    InputEvent input;
    input.kind = InputEvent::Kind::KeyDown;
    if (stats_) stats_->OnKey(key, NowUs(), frame_ ? frame_->generation : 0);
    input.key = std::move(key);
    pending_.push_back(std::move(input));
  }
}

void SdlBackend::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      throw ProgramExit{0};
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      MeasureWindow();
      mustPresent_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // A button released outside the window would otherwise stay down for
      // the program; keys need nothing: the program sees presses, not holds.
      for (uint8_t button : {uint8_t{1}, uint8_t{2}, uint8_t{4}}) {
        if ((heldButtons_ & button) == 0) continue;
        pending_.push_back(ButtonEvent(InputEvent::Kind::ButtonUp, button, mouseX_, mouseY_));
      }
      heldButtons_ = 0;
      break;
    default:
      break;
  }
}

// Window coordinates to mode pixels; reports a MouseMove when the mode pixel changed.
void SdlBackend::MouseTo(int window_x, int window_y) {
  int out_w = 0, out_h = 0;
  const ViewRect view = OutputView(out_w, out_h);
  int win_w = 0, win_h = 0;
  SDL_GetWindowSize(window_, &win_w, &win_h);
  const int px = win_w > 0 ? static_cast<int>(static_cast<int64_t>(window_x) * out_w / win_w) : window_x;
  const int py = win_h > 0 ? static_cast<int>(static_cast<int64_t>(window_y) * out_h / win_h) : window_y;
  const ModePoint point = OutputToMode(px, py, view, ModeWidth(), ModeHeight());
  if (point.x == mouseX_ && point.y == mouseY_) return;
  mouseX_ = point.x, mouseY_ = point.y;
  InputEvent input;
  input.kind = InputEvent::Kind::MouseMove;
  input.x = point.x, input.y = point.y;
  pending_.push_back(input);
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
  mouseX_ = static_cast<int16_t>(std::clamp<int>(x, 0, ModeWidth() - 1));
  mouseY_ = static_cast<int16_t>(std::clamp<int>(y, 0, ModeHeight() - 1));
}

void SdlBackend::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  MeasureWindow();
  mustPresent_ = true;
}

// Where the X server's size of the window is known and smaller than SDL's,
// the frame is placed in what is shown. A window manager that grants full
// screen later sends the new size, which measures it again.
void SdlBackend::MeasureWindow() {
  int w = 0, h = 0;
  if (!serverSize_.Get(w, h)) w = h = INT_MAX;
  if (w == shownW_ && h == shownH_) return;
  shownW_ = w, shownH_ = h;
  mustPresent_ = true;
}

bool SdlBackend::CollectEvents(std::vector<InputEvent>& out) {
  Drain();
  if (FramePending() && NowUs() >= PresentDueUs()) Present();
  out.insert(out.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
  pending_.clear();
  return false;
}

void SdlBackend::WaitUntil(int64_t deadline_us) {
  for (;;) {
    Drain();
    if (!pending_.empty()) return;
    int64_t now = NowUs();
    int64_t wake_us = deadline_us;
    if (FramePending()) {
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
      // Whole milliseconds, rounded down; the remainder is slept below.
      SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<int64_t>(rest_us / 1000, 1000)));
    } else if (rest_us > 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(rest_us));
    }
  }
}

void SdlBackend::WaitForInput() {
  int64_t deadline_us = NowUs() + kIdleSleepUs;
  // A frame drawn just after the last presentation is shown before the rest ends.
  if (FramePending()) deadline_us = std::max(deadline_us, PresentDueUs());
  WaitUntil(deadline_us);
}

void SdlBackend::Shutdown() {
  if (FramePending()) Present();
  if (stats_) std::fputs(stats_->Summary(refreshIntervalUs_).c_str(), stderr);
}

bool SdlBackend::FramePending() const {
  if (!frame_) return false;
  if (mustPresent_ || frame_->generation != shownGeneration_) return true;
  if (frame_->pointerVisible != shownPointerVisible_) return true;
  return frame_->pointerVisible &&
         (frame_->pointerX != shownPointerX_ || frame_->pointerY != shownPointerY_);
}

ViewRect SdlBackend::OutputView(int& out_w, int& out_h) const {
#if SDL_VERSION_ATLEAST(2, 26, 0)
  SDL_GetWindowSizeInPixels(window_, &out_w, &out_h);  // the window surface's size
#else
  SDL_GetWindowSize(window_, &out_w, &out_h);
#endif
  return VisibleView(out_w, out_h);
}

// Writes mode rows first_row..last_row (already in rgb_) into the view on
// the surface, nearest pixel, and widens `band` to the output rows written.
void SdlBackend::ScaleRows(SDL_Surface* surface, const ViewRect& view, int first_row, int last_row,
                           SDL_Rect& band) {
  const int modeW = ModeWidth(), modeH = ModeHeight();
  auto* const out = static_cast<uint8_t*>(surface->pixels);
  int top = -1, bottom = -1, previous_source = -1;
  for (int oy = 0; oy < view.h; ++oy) {
    const int sy = static_cast<int>((static_cast<int64_t>(2 * oy + 1) * modeH) / (2 * view.h));
    if (sy < first_row || sy > last_row) continue;
    auto* const row = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(view.y + oy) * surface->pitch) + view.x;
    if (sy == previous_source) {
      std::memcpy(row, reinterpret_cast<uint8_t*>(row) - surface->pitch, static_cast<size_t>(view.w) * 4);
    } else {
      const uint32_t* source = &rgb_[static_cast<size_t>(sy) * modeW];
      for (int ox = 0; ox < view.w; ++ox) row[ox] = source[sourceX_[static_cast<size_t>(ox)]];
    }
    previous_source = sy;
    if (top < 0) top = oy;
    bottom = oy;
  }
  if (top >= 0) band = {view.x, view.y + top, view.w, bottom - top + 1};
}

void SdlBackend::Present() {
  const int64_t slot_us = PresentDueUs();  // the earliest moment the rate limit allowed this frame
  const int64_t start_us = NowUs();
  SDL_Surface* surface = SDL_GetWindowSurface(window_);  // a new one after a resize
  if (!surface || surface->format->BytesPerPixel != 4) return;
  const int w = ModeWidth(), h = ModeHeight();
  const ViewRect view = VisibleView(surface->w, surface->h);
  const bool everything = mustPresent_ || surface != shownSurface_ || surface->w != shownSurfaceW_ ||
                          surface->h != shownSurfaceH_ || w != shownWidth_ || h != shownHeight_ ||
                          frame_->palette != shownPalette_ || static_cast<int>(sourceX_.size()) != view.w;
  // The mode rows to show again: those that changed, and those under the
  // pointer where it was and where it is.
  int first = h, last = -1;
  auto take = [&](int from, int to) {
    first = std::min(first, std::max(from, 0));
    last = std::max(last, std::min(to, h - 1));
  };
  if (everything) {
    take(0, h - 1);
  } else {
    const uint8_t* now = frame_->pixels.data();
    const uint8_t* shown = shownPixels_.data();
    int top = 0, bottom = h - 1;
    while (top < h && std::memcmp(now + top * w, shown + top * w, static_cast<size_t>(w)) == 0) ++top;
    while (bottom > top && std::memcmp(now + bottom * w, shown + bottom * w, static_cast<size_t>(w)) == 0) --bottom;
    if (top < h) take(top, bottom);
    const bool pointer_moved = frame_->pointerVisible != shownPointerVisible_ ||
                               frame_->pointerX != shownPointerX_ || frame_->pointerY != shownPointerY_;
    if (pointer_moved && shownPointerVisible_) take(shownPointerY_, shownPointerY_ + kPointerHeight - 1);
    if (pointer_moved && frame_->pointerVisible) {
      take(frame_->pointerY, frame_->pointerY + kPointerHeight - 1);
    }
  }
  if (first > last) {
    // Drawn again pixel for pixel as it is shown (a screen whose poll
    // redraws its figure): nothing to present.
    shownGeneration_ = frame_->generation;
    if (stats_) stats_->OnUnchanged(start_us, slot_us, shownGeneration_);
    return;
  }

  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  if (everything) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));  // the bars around the view
    sourceX_.resize(static_cast<size_t>(view.w));
    for (int ox = 0; ox < view.w; ++ox) {
      sourceX_[static_cast<size_t>(ox)] = static_cast<int>((static_cast<int64_t>(2 * ox + 1) * w) / (2 * view.w));
    }
  }
  uint32_t colours[256];
  for (int i = 0; i < 256; ++i) {
    const Rgb& c = frame_->palette[static_cast<size_t>(i)];
    colours[i] = SDL_MapRGB(surface->format, c.r, c.g, c.b);
  }
  const size_t begin = static_cast<size_t>(first) * w, end = static_cast<size_t>(last + 1) * w;
  for (size_t i = begin; i < end; ++i) rgb_[i] = colours[frame_->pixels[i]];
  if (frame_->pointerVisible) {
    DrawPointer(rgb_.data(), w, h, frame_->pointerX, frame_->pointerY, SDL_MapRGB(surface->format, 0, 0, 0),
                SDL_MapRGB(surface->format, 255, 255, 255));
  }
  SDL_Rect band{0, 0, surface->w, surface->h};
  ScaleRows(surface, view, first, last, band);
  if (everything) band = {0, 0, surface->w, surface->h};
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurfaceRects(window_, &band, 1);

  std::memcpy(shownPixels_.data() + begin, frame_->pixels.data() + begin, end - begin);
  shownPalette_ = frame_->palette;
  shownWidth_ = w, shownHeight_ = h;
  shownSurface_ = surface, shownSurfaceW_ = surface->w, shownSurfaceH_ = surface->h;
  mustPresent_ = false;
  shownGeneration_ = frame_->generation;
  shownPointerVisible_ = frame_->pointerVisible;
  shownPointerX_ = frame_->pointerX;
  shownPointerY_ = frame_->pointerY;
  lastPresentUs_ = NowUs();
  if (stats_) {
    const auto wall = std::chrono::system_clock::now().time_since_epoch();
    stats_->OnPresent(start_us, lastPresentUs_, slot_us, shownGeneration_,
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
