// Runs on: a browser page (emscripten, -sASYNCIFY), one thread, the page's
// own event loop. Cannot: move the system pointer, or block: every wait
// unwinds the program to the browser and resumes it on input or a timer.
// Depends on: emscripten, the page's JS library (web/library.js), pointer, key_names, bell_tone.
//
// The page's event handlers call the exported functions below, which queue
// input events and wake the sleeping program; the program runs on from its
// wait at once, inside the handler, so a key reaches the canvas in the same
// task. A wait shows the current frame first (indexed pixels to RGBA with the
// pointer drawn over them, then putImageData), and only when it changed.
#include "platform/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/bell_tone.h"
#include "platform/key_names.h"
#include "platform/pointer.h"
#include "platform/view_layout.h"

// The page's side (web/library.js).
extern "C" {
void lumiere_web_present(const uint8_t* rgba, int width, int height);
void lumiere_web_sleep(double timeout_ms);  // < 0: until input; unwinds the program (asyncify)
void lumiere_web_beep();
void lumiere_web_label(const char* utf8);
void lumiere_web_wait_restart(const char* error_utf8);  // unwinds the program (asyncify)
}

namespace lumiere {
namespace {

// A wait whose deadline has already passed still gives the page a turn when
// the program has not rested for this long, so a late animation catching up
// does not freeze the tab.
constexpr int64_t kLongestRunUs = 50'000;

constexpr uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b) {
  return 0xFF000000u | static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(g) << 8 | r;
}

class PageBackend final : public WebBackend {
 public:
  PageBackend() : startMs_(emscripten_get_now()) {}

  void AttachFrame(const Frame* frame) override {
    frame_ = frame;
    shownGeneration_ = ~uint64_t{0};
  }
  int64_t NowUs() override { return static_cast<int64_t>((emscripten_get_now() - startMs_) * 1000.0); }
  bool CollectEvents(std::vector<InputEvent>& out) override;
  void WaitUntil(int64_t deadline_us) override;
  void WaitForInput() override;
  void Beep() override { lumiere_web_beep(); }
  int MouseButtonCount() override { return 3; }
  // A page cannot move the system pointer: the drawn one stays where the
  // program put it until the mouse moves.
  void WarpPointer(int16_t, int16_t) override {}
  void Shutdown() override { PresentIfChanged(); }

  void SetScreenLabel(std::string_view french_name) override {
    lumiere_web_label(std::string(french_name).c_str());
  }
  void WaitForRestart(std::string_view error) override;

  // From the page.
  void Key(std::string_view key, bool ctrl, bool alt);
  void MouseTo(int x, int y);
  void Button(int button, bool down, int x, int y);
  void ReleaseButtons();

 private:
  bool FrameChanged() const;
  void PresentIfChanged();
  void Sleep(double timeout_ms);
  void Push(InputEvent event) { pending_.push_back(std::move(event)); }

  const Frame* frame_ = nullptr;
  double startMs_ = 0;
  int64_t lastRestUs_ = 0;
  std::vector<InputEvent> pending_;
  uint8_t heldButtons_ = 0;
  int16_t mouseX_ = -1, mouseY_ = -1;
  std::vector<uint32_t> rgba_ = std::vector<uint32_t>(static_cast<size_t>(kMaxWidth) * kMaxHeight);
  uint64_t shownGeneration_ = ~uint64_t{0};
  bool shownPointerVisible_ = false;
  int16_t shownPointerX_ = 0, shownPointerY_ = 0;
};

bool PageBackend::CollectEvents(std::vector<InputEvent>& out) {
  out.insert(out.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
  pending_.clear();
  return false;
}

void PageBackend::WaitUntil(int64_t deadline_us) {
  PresentIfChanged();
  if (!pending_.empty()) return;
  const int64_t now = NowUs();
  if (now >= deadline_us) {
    if (now - lastRestUs_ >= kLongestRunUs) Sleep(0);
    return;
  }
  // Whole milliseconds, rounded up: waking early would only wait again.
  Sleep(static_cast<double>((deadline_us - now + 999) / 1000));
}

// Nothing changes until the next input: no timer at all, so a screen at rest
// costs the tab nothing.
void PageBackend::WaitForInput() {
  PresentIfChanged();
  if (!pending_.empty()) return;
  Sleep(-1);
}

void PageBackend::Sleep(double timeout_ms) {
  lumiere_web_sleep(timeout_ms);
  lastRestUs_ = NowUs();
}

void PageBackend::WaitForRestart(std::string_view error) {
  PresentIfChanged();
  lumiere_web_wait_restart(std::string(error).c_str());
  pending_.clear();
  heldButtons_ = 0;
}

bool PageBackend::FrameChanged() const {
  if (!frame_) return false;
  if (frame_->generation != shownGeneration_ || frame_->pointerVisible != shownPointerVisible_) return true;
  return frame_->pointerVisible &&
         (frame_->pointerX != shownPointerX_ || frame_->pointerY != shownPointerY_);
}

void PageBackend::PresentIfChanged() {
  if (!FrameChanged()) return;
  const int w = std::clamp(frame_->width, 1, kMaxWidth);
  const int h = std::clamp(frame_->height, 1, kMaxHeight);
  std::array<uint32_t, 256> colours;
  for (size_t i = 0; i < colours.size(); ++i) {
    const Rgb& c = frame_->palette[i];
    colours[i] = Rgba(c.r, c.g, c.b);
  }
  const uint8_t* in = frame_->pixels.data();
  uint32_t* out = rgba_.data();
  for (int i = 0, n = w * h; i < n; ++i) out[i] = colours[in[i]];
  if (frame_->pointerVisible) {
    DrawPointer(out, w, h, frame_->pointerX, frame_->pointerY, Rgba(0, 0, 0), Rgba(255, 255, 255));
  }
  lumiere_web_present(reinterpret_cast<const uint8_t*>(out), w, h);
  shownGeneration_ = frame_->generation;
  shownPointerVisible_ = frame_->pointerVisible;
  shownPointerX_ = frame_->pointerX;
  shownPointerY_ = frame_->pointerY;
}

void PageBackend::Key(std::string_view key, bool ctrl, bool alt) {
  InputEvent event;
  event.kind = InputEvent::Kind::KeyDown;
  event.key = BrowserKey(key, ctrl, alt);
  Push(std::move(event));
}

void PageBackend::MouseTo(int x, int y) {
  const int w = frame_ ? std::clamp(frame_->width, 1, kMaxWidth) : kMaxWidth;
  const int h = frame_ ? std::clamp(frame_->height, 1, kMaxHeight) : kMaxHeight;
  const auto px = static_cast<int16_t>(std::clamp(x, 0, w - 1));
  const auto py = static_cast<int16_t>(std::clamp(y, 0, h - 1));
  if (px == mouseX_ && py == mouseY_) return;
  mouseX_ = px, mouseY_ = py;
  InputEvent event;
  event.kind = InputEvent::Kind::MouseMove;
  event.x = px, event.y = py;
  Push(event);
}

void PageBackend::Button(int button, bool down, int x, int y) {
  if (button != 1 && button != 2 && button != 4) return;
  MouseTo(x, y);
  const auto bit = static_cast<uint8_t>(button);
  if (down == ((heldButtons_ & bit) != 0)) return;  // a release with no press (it began outside the canvas)
  heldButtons_ = down ? (heldButtons_ | bit) : (heldButtons_ & ~bit);
  InputEvent event;
  event.kind = down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
  event.button = bit;
  event.x = mouseX_, event.y = mouseY_;
  Push(event);
}

// The page lost the focus with buttons down: their release will not come.
void PageBackend::ReleaseButtons() {
  for (int button : {1, 2, 4}) {
    if (heldButtons_ & button) Button(button, false, mouseX_, mouseY_);
  }
}

PageBackend& Page() {
  static PageBackend backend;
  return backend;
}

}  // namespace

WebBackend& TheWebBackend() { return Page(); }

}  // namespace lumiere

// The page's calls. Each queues input; the page then wakes the program.
extern "C" {

EMSCRIPTEN_KEEPALIVE void lumiere_web_key(const char* key_utf8, int ctrl, int alt) {
  lumiere::Page().Key(key_utf8, ctrl != 0, alt != 0);
}

EMSCRIPTEN_KEEPALIVE void lumiere_web_mouse(int x, int y) { lumiere::Page().MouseTo(x, y); }

EMSCRIPTEN_KEEPALIVE void lumiere_web_button(int button, int down, int x, int y) {
  lumiere::Page().Button(button, down != 0, x, y);
}

EMSCRIPTEN_KEEPALIVE void lumiere_web_release_buttons() { lumiere::Page().ReleaseButtons(); }

// The bell's samples at the page's audio rate: a pointer to `*count` 16-bit samples.
EMSCRIPTEN_KEEPALIVE const int16_t* lumiere_web_bell_samples(int rate, int* count) {
  static std::vector<int16_t> samples;
  samples = lumiere::BellSamples(rate);
  *count = static_cast<int>(samples.size());
  return samples.data();
}

// The canvas's place in a stage of `w` x `h` CSS pixels: x, y, width, height.
EMSCRIPTEN_KEEPALIVE const int* lumiere_web_place_view(int w, int h) {
  static std::array<int, 4> rect;
  const lumiere::ViewRect view = lumiere::PlaceView(w, h);
  rect = {view.x, view.y, view.w, view.h};
  return rect.data();
}

}  // extern "C"
