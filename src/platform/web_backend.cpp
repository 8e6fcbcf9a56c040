// Runs on: a browser page (emscripten, -sASYNCIFY), one thread, the page's
// own event loop. Cannot: move the system pointer, or block: every wait
// unwinds the program to the browser and resumes it on input or a timer.
// Depends on: emscripten, the page's JS library (web/library.js), frame_composer, frame_scaler, key_names, bell_tone.
//
// The page's event handlers call the exported functions below, which queue
// input events and wake the sleeping program; the program runs on from its
// wait at once, inside the handler, so a key reaches the canvas in the same
// task. A wait shows the current frame first, and only when it changed: the
// composer's colours (RGBA, the pointer drawn over them) scaled into the
// canvas's backing store, in device pixels, then putImageData of the
// rectangle that changed.
#include "platform/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bell_tone.h"
#include "platform/key_names.h"
#include "platform/frame_composer.h"
#include "platform/frame_scaler.h"
#include "platform/view_layout.h"

// The page's side (web/library.js).
extern "C" {
// Rows first..last, columns left..right, of a width x height picture (`rgba` its first row).
void lumiere_web_present(const uint8_t* rgba, int width, int height, int first, int last, int left, int right);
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

uint32_t Rgba(const Rgb& c) {
  return 0xFF000000u | static_cast<uint32_t>(c.b) << 16 | static_cast<uint32_t>(c.g) << 8 | c.r;
}

class PageBackend final : public WebBackend {
 public:
  PageBackend() : startMs_(emscripten_get_now()) {}

  void AttachFrame(const Frame* frame) override {
    frame_ = frame;
    composer_.Invalidate();
  }
  int64_t NowUs() override { return static_cast<int64_t>((emscripten_get_now() - startMs_) * 1000.0); }
  bool CollectEvents(std::vector<InputEvent>& out) override;
  void WaitUntil(int64_t deadline_us) override;
  void WaitForInput() override;
  void Beep() override { lumiere_web_beep(); }
  int MouseButtonCount() override { return 3; }
  // A page cannot move the system pointer: the drawn one stays where the
  // program put it until the mouse moves, and the next move or press is
  // reported even where the mouse was before.
  void WarpPointer(int16_t x, int16_t y) override { mouseX_ = x, mouseY_ = y; }
  void Shutdown() override { PresentIfChanged(); }

  void SetScreenLabel(std::string_view french_name) override {
    lumiere_web_label(std::string(french_name).c_str());
  }
  void WaitForRestart(std::string_view error) override;

  // From the page. Positions are in the canvas's device pixels.
  void Key(std::string_view key, bool ctrl, bool alt);
  void MouseTo(double x, double y);
  void Button(int button, bool down, double x, double y);
  void ReleaseButtons();
  // The canvas's backing store is now `w` x `h` device pixels; the frame is
  // shown again at that size.
  void SetViewSize(int w, int h);
  const uint32_t* FrameWords() const { return composer_.words(); }
  int FrameWidth() const { return composer_.width(); }
  int FrameHeight() const { return composer_.height(); }
  ModePoint Pointer() const { return frame_ ? ModePoint{frame_->pointerX, frame_->pointerY} : ModePoint{}; }

 private:
  void PresentIfChanged();
  void MouseToMode(int16_t x, int16_t y);
  void Sleep(double timeout_ms);
  void Push(InputEvent event) { pending_.push_back(std::move(event)); }

  const Frame* frame_ = nullptr;
  double startMs_ = 0;
  int64_t lastRestUs_ = 0;
  std::vector<InputEvent> pending_;
  uint8_t heldButtons_ = 0;
  int16_t mouseX_ = -1, mouseY_ = -1;
  FrameComposer composer_{Rgba, PointerDrawing::Drawn};
  FrameScaler scaler_;
  ViewRect view_{0, 0, kViewWidth, kViewHeight};
  // The canvas's backing store, not cleared when it grows (clearing millions
  // of words costs the first frame dearly on a slow device): a new view size
  // invalidates the composer, so its first frame writes every row.
  std::unique_ptr<uint32_t[]> rgba_;
  size_t rgbaWords_ = 0;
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

void PageBackend::PresentIfChanged() {
  if (!frame_ || !composer_.Pending(*frame_)) return;
  const RowSpan rows = composer_.Compose(*frame_);
  if (rows.Empty()) return;
  const size_t words = static_cast<size_t>(view_.w) * view_.h;
  if (words > rgbaWords_) {
    rgba_.reset(new uint32_t[words]);
    rgbaWords_ = words;
  }
  scaler_.Prepare(composer_.width(), composer_.height(), view_.w, view_.h, Scaling::Sharp);
  const ViewArea written = scaler_.Draw(composer_.words(), rows, composer_.ChangedColumns(), rgba_.get(), view_.w);
  if (written.rows.Empty()) return;
  lumiere_web_present(reinterpret_cast<const uint8_t*>(rgba_.get()), view_.w, view_.h, written.rows.first,
                      written.rows.last, written.columns.first, written.columns.last);
}

void PageBackend::SetViewSize(int w, int h) {
  w = std::clamp(w, 1, 8 * kViewWidth), h = std::clamp(h, 1, 8 * kViewHeight);
  if (w == view_.w && h == view_.h) return;
  view_ = {0, 0, w, h};
  composer_.Invalidate();
  PresentIfChanged();
}

void PageBackend::Key(std::string_view key, bool ctrl, bool alt) {
  InputEvent event;
  event.kind = InputEvent::Kind::KeyDown;
  event.key = BrowserKey(key, ctrl, alt);
  Push(std::move(event));
}

void PageBackend::MouseTo(double x, double y) {
  const int w = frame_ ? std::clamp(frame_->width, 1, kMaxWidth) : kMaxWidth;
  const int h = frame_ ? std::clamp(frame_->height, 1, kMaxHeight) : kMaxHeight;
  const ModePoint point = OutputToMode(x, y, ViewRect{0, 0, view_.w, view_.h}, w, h);
  MouseToMode(point.x, point.y);
}

// Reports a MouseMove when the mode pixel differs from the last one the
// program was told of (or moved the pointer to).
void PageBackend::MouseToMode(int16_t x, int16_t y) {
  if (x == mouseX_ && y == mouseY_) return;
  mouseX_ = x, mouseY_ = y;
  InputEvent event;
  event.kind = InputEvent::Kind::MouseMove;
  event.x = x, event.y = y;
  Push(event);
}

// A press or a release carries its position: the pointer moves there first.
void PageBackend::Button(int button, bool down, double x, double y) {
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
    if ((heldButtons_ & button) == 0) continue;
    heldButtons_ &= static_cast<uint8_t>(~button);
    InputEvent event;
    event.kind = InputEvent::Kind::ButtonUp;
    event.button = static_cast<uint8_t>(button);
    event.x = mouseX_, event.y = mouseY_;
    Push(event);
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

EMSCRIPTEN_KEEPALIVE void lumiere_web_mouse(double x, double y) { lumiere::Page().MouseTo(x, y); }

EMSCRIPTEN_KEEPALIVE void lumiere_web_button(int button, int down, double x, double y) {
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

// The canvas's backing store, `w` x `h` device pixels: the frame is drawn
// again at that size.
EMSCRIPTEN_KEEPALIVE void lumiere_web_view_size(int w, int h) { lumiere::Page().SetViewSize(w, h); }

// The frame as composed at its own size (RGBA, the pointer drawn), for the
// page's tests: its width and height, then the pointer's position, in `size`.
EMSCRIPTEN_KEEPALIVE const uint32_t* lumiere_web_frame(int* size) {
  size[0] = lumiere::Page().FrameWidth();
  size[1] = lumiere::Page().FrameHeight();
  size[2] = lumiere::Page().Pointer().x;
  size[3] = lumiere::Page().Pointer().y;
  return lumiere::Page().FrameWords();
}

}  // extern "C"
