// Runs on: a desktop with a display SDL2 can open (X11, Wayland, Windows, macOS).
// Cannot: run without a display (MakeSdlBackend then fails; run headless instead).
// Depends on: SDL2 (video, and audio for the bell); key_mapping, sdl_view, sdl_pointer, sdl_bell.
//
// Presentation is lazy and rate-limited: a frame is shown only when its
// generation or the pointer changed, at most once per display refresh, and
// never by blocking on vertical sync. The waits show a pending frame before
// they sleep, and CollectEvents shows it too when a refresh interval has
// passed, so a program that draws in a busy loop is still seen.
#include "platform/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "platform/key_mapping.h"
#include "platform/present_stats.h"
#include "platform/sdl_bell.h"
#include "platform/sdl_pointer.h"
#include "platform/sdl_view.h"

namespace lumiere {
namespace {

constexpr const char* kTitle = "Lumière — optique géométrique";
constexpr int kMaxDefaultScale = 3;
constexpr int kDecorationAllowance = 32;   // title bar height not counted in the usable area
constexpr int64_t kIdleSleepUs = 15'000;   // WaitForInput's rest when nothing is pending
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

InputEvent ButtonEvent(InputEvent::Kind kind, uint8_t button, int16_t x, int16_t y) {
  InputEvent input;
  input.kind = kind;
  input.button = button;
  input.x = x, input.y = y;
  return input;
}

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

  bool FramePending() const;
  int64_t PresentDueUs() const { return last_present_us_ + refresh_interval_us_; }
  void Present();
  ViewRect OutputView(int& out_w, int& out_h) const;
  int ModeWidth() const { return frame_ ? std::clamp(frame_->width, 1, kMaxWidth) : kMaxWidth; }
  int ModeHeight() const { return frame_ ? std::clamp(frame_->height, 1, kMaxHeight) : kMaxHeight; }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool video_started_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();

  const Frame* frame_ = nullptr;
  std::vector<uint32_t> rgb_ = std::vector<uint32_t>(static_cast<size_t>(kMaxWidth) * kMaxHeight);
  bool must_present_ = true;  // the window needs painting whatever the frame did
  uint64_t shown_generation_ = 0;
  bool shown_pointer_visible_ = false;
  int16_t shown_pointer_x_ = 0, shown_pointer_y_ = 0;
  std::vector<uint8_t> shown_pixels_ = std::vector<uint8_t>(static_cast<size_t>(kMaxWidth) * kMaxHeight);
  std::array<Rgb, 256> shown_palette_{};
  int shown_width_ = 0, shown_height_ = 0;
  int64_t last_present_us_ = -1'000'000;
  int64_t refresh_interval_us_ = 16'667;

  std::vector<InputEvent> pending_;
  KeyStream keys_;
  std::vector<std::string> key_entries_;
  int16_t mouse_x_ = -1, mouse_y_ = -1;  // last position reported, in mode pixels
  uint8_t held_buttons_ = 0;

  SdlBell bell_;
  bool bell_started_ = false;
  std::unique_ptr<PresentStats> stats_;  // only with --stats
};

SdlBackend::~SdlBackend() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (video_started_) SDL_Quit();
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
  video_started_ = true;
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
  // The frame is a 640 x 480 picture scaled by a whole factor, shown only
  // when it changed: SDL's software renderer does that in a few milliseconds
  // and keeps the program small and quick to start, where an OpenGL driver
  // alone can add some 90 MiB and 150 ms. The window surface is then X11's
  // shared memory, not a texture of another renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kMaxWidth, kMaxHeight);
  }
  if (!texture_) {
    error = std::string("no way to draw in it: ") + SDL_GetError();
    return false;
  }
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);

  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window_), 0), &mode) == 0 &&
      mode.refresh_rate >= 30) {
    refresh_interval_us_ = 1'000'000 / std::min(mode.refresh_rate, 240);
  }
  SDL_ShowCursor(SDL_DISABLE);  // the program draws its own pointer
  SDL_StartTextInput();
  return true;
}

void SdlBackend::AttachFrame(const Frame* frame) {
  frame_ = frame;
  must_present_ = true;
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
        held_buttons_ |= button;
      } else {
        held_buttons_ &= static_cast<uint8_t>(~button);
      }
      pending_.push_back(ButtonEvent(down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp,
                                     button, mouse_x_, mouse_y_));
      break;
    }
    case SDL_RENDER_DEVICE_RESET:
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   kMaxWidth, kMaxHeight);
      if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
      must_present_ = true;
      break;
    case SDL_RENDER_TARGETS_RESET:
      must_present_ = true;
      break;
    default:
      break;
  }
}

void SdlBackend::TakeKeys(bool end_of_keys) {
  key_entries_.clear();
  keys_.Take(key_entries_, end_of_keys);
  for (std::string& key : key_entries_) {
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
      must_present_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // A button released outside the window would otherwise stay down for
      // the program; keys need nothing: the program sees presses, not holds.
      for (uint8_t button : {uint8_t{1}, uint8_t{2}, uint8_t{4}}) {
        if ((held_buttons_ & button) == 0) continue;
        pending_.push_back(ButtonEvent(InputEvent::Kind::ButtonUp, button, mouse_x_, mouse_y_));
      }
      held_buttons_ = 0;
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
  if (point.x == mouse_x_ && point.y == mouse_y_) return;
  mouse_x_ = point.x, mouse_y_ = point.y;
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
  mouse_x_ = static_cast<int16_t>(std::clamp<int>(x, 0, ModeWidth() - 1));
  mouse_y_ = static_cast<int16_t>(std::clamp<int>(y, 0, ModeHeight() - 1));
}

void SdlBackend::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  must_present_ = true;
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
  if (stats_) std::fputs(stats_->Summary(refresh_interval_us_).c_str(), stderr);
}

bool SdlBackend::FramePending() const {
  if (!frame_) return false;
  if (must_present_ || frame_->generation != shown_generation_) return true;
  if (frame_->pointer_visible != shown_pointer_visible_) return true;
  return frame_->pointer_visible &&
         (frame_->pointer_x != shown_pointer_x_ || frame_->pointer_y != shown_pointer_y_);
}

ViewRect SdlBackend::OutputView(int& out_w, int& out_h) const {
  if (SDL_GetRendererOutputSize(renderer_, &out_w, &out_h) != 0) SDL_GetWindowSize(window_, &out_w, &out_h);
  return PlaceView(out_w, out_h);
}

void SdlBackend::Present() {
  const int64_t slot_us = PresentDueUs();  // the earliest moment the rate limit allowed this frame
  const int64_t start_us = NowUs();
  const int w = ModeWidth(), h = ModeHeight();
  const size_t count = static_cast<size_t>(w) * h;
  // A screen whose poll draws its figure again, pixel for pixel the same,
  // raises the generation each time: such a frame is not presented again,
  // so the screen at rest costs no presentation.
  const bool pointer_same = frame_->pointer_visible == shown_pointer_visible_ &&
                            (!frame_->pointer_visible || (frame_->pointer_x == shown_pointer_x_ &&
                                                          frame_->pointer_y == shown_pointer_y_));
  if (!must_present_ && pointer_same && w == shown_width_ && h == shown_height_ &&
      frame_->palette == shown_palette_ && std::memcmp(frame_->pixels.data(), shown_pixels_.data(), count) == 0) {
    shown_generation_ = frame_->generation;
    if (stats_) stats_->OnUnchanged(start_us, slot_us, shown_generation_);
    return;
  }
  std::memcpy(shown_pixels_.data(), frame_->pixels.data(), count);
  shown_palette_ = frame_->palette;
  shown_width_ = w, shown_height_ = h;
  uint32_t colours[256];
  for (int i = 0; i < 256; ++i) {
    const Rgb& c = frame_->palette[static_cast<size_t>(i)];
    colours[i] = 0xFF000000u | static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
  }
  for (size_t i = 0; i < count; ++i) rgb_[i] = colours[frame_->pixels[i]];
  if (frame_->pointer_visible) DrawPointer(rgb_.data(), w, h, frame_->pointer_x, frame_->pointer_y, kBlack, kWhite);

  const SDL_Rect source{0, 0, w, h};
  SDL_UpdateTexture(texture_, &source, rgb_.data(), w * static_cast<int>(sizeof(uint32_t)));
  int out_w = 0, out_h = 0;
  const ViewRect view = OutputView(out_w, out_h);
  const SDL_Rect target{view.x, view.y, view.w, view.h};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, &source, &target);
  SDL_RenderPresent(renderer_);

  must_present_ = false;
  shown_generation_ = frame_->generation;
  shown_pointer_visible_ = frame_->pointer_visible;
  shown_pointer_x_ = frame_->pointer_x;
  shown_pointer_y_ = frame_->pointer_y;
  last_present_us_ = NowUs();
  if (!bell_started_) {
    // Opening audio can take 100 ms: done once the first frame is on screen.
    bell_started_ = true;
    bell_.Start();
  }
  if (stats_) {
    const auto wall = std::chrono::system_clock::now().time_since_epoch();
    stats_->OnPresent(start_us, last_present_us_, slot_us, shown_generation_,
                      std::chrono::duration_cast<std::chrono::microseconds>(wall).count());
  }
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(const WindowOptions& options, std::string& error) {
  auto backend = std::make_unique<SdlBackend>();
  if (!backend->Open(options, error)) return nullptr;
  return backend;
}

}  // namespace lumiere
