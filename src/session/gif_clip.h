// An animated GIF of a run, written with giflib's encoder as the run goes.
//
// The runner shows the clip each frame the program shows (at every wait,
// with the program time). A frame that differs from the last one written
// becomes the next GIF frame once its duration is known, that is when the
// screen changes again or the clip ends; a frame replaced at the same moment
// is never seen and left out. Delays are in centiseconds from the clip's
// start, each frame's end rounded and its start taken from the frame before,
// so the rounding never adds up and the delays sum to the clip's length.
// Every mode fills 640 x 480 as the window shows it (nearest pixel: the
// title's 320 x 200 at 2 x 2.4); the sixteen colours of the display at the
// start are the global palette, a frame with other colours (a picture's own
// palette) carries its own table; each frame stores only the rectangle that
// changed; the clip loops for ever. A frame lasts at most 655.35 s (the
// format's limit): a longer one is followed by frames that change nothing
// and carry the rest of its time. The encoded bytes go to a temporary file
// as they come (memory stays flat however long the run), renamed over the
// file at the end, or removed: the file is written whole or not at all.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/frame.h"
#include "platform/whole_file.h"

struct GifFileType;

namespace lumiere {

enum class ClipPointer : uint8_t { Hidden, Drawn };

class GifClip {
 public:
  GifClip() = default;
  GifClip(const GifClip&) = delete;
  GifClip& operator=(const GifClip&) = delete;
  ~GifClip();

  // Starts the clip; false with the cause in `error` when the file cannot be
  // created (no such folder, a folder the user cannot write, a folder named).
  bool Start(const std::string& path, const Frame& frame, int64_t timeUs, ClipPointer pointer, std::string& error);
  // The frame the program shows from `timeUs` on.
  void Show(const Frame& frame, int64_t timeUs);
  // Writes the last frame and the file; false with the system's cause when
  // the file cannot be written (nothing is left of it then).
  bool Finish(int64_t timeUs, std::string& error);

  bool active() const { return gif_ != nullptr; }
  const std::string& path() const { return path_; }
  int framesWritten() const { return framesWritten_; }

 private:
  bool SameAsComposed(const Frame& frame);
  void Compose(const Frame& frame, std::vector<uint32_t>& canvas);
  void WritePending(int64_t endUs);
  void WriteFrame(int delay_cs);
  void Abandon();
  bool Append(const unsigned char* bytes, size_t length);
  bool FlushBuffer();

  GifFileType* gif_ = nullptr;
  std::string path_;
  ReplacedFile file_;
  std::string buffer_;   // encoded bytes not yet written to the file
  bool failed_ = false;  // the encoder refused a frame
  ClipPointer pointer_ = ClipPointer::Hidden;
  int64_t startUs_ = 0;
  std::array<uint32_t, 16> global_{};  // packed RGB

  std::vector<uint32_t> pending_;  // the frame on screen, not yet written (packed RGB, 640 x 480)
  int64_t pendingSinceUs_ = 0;
  std::vector<uint32_t> shown_;    // the picture the GIF shows after the frames written
  int64_t writtenUntilCs_ = 0;
  int framesWritten_ = 0;
  std::vector<uint32_t> canvas_;   // the frame shown last, composed
  std::vector<uint32_t> scratch_;  // the mode-sized picture with the pointer
  // What the last picture was composed from: a frame with the same pixels
  // and palette (and pointer, when drawn) composes to the same picture; a
  // screen that draws its figure again at each poll changes none of them.
  uint64_t composedGeneration_ = ~0ull;
  std::vector<uint8_t> composedPixels_;
  std::array<Rgb, 256> composedPalette_{};
  bool composedPointerVisible_ = false;
  int16_t composedPointerX_ = 0, composedPointerY_ = 0;
  std::vector<uint8_t> indices_;   // one frame's rectangle as colour indices
  friend int WriteToClipFile(GifFileType*, const unsigned char*, int);
};

}  // namespace lumiere
