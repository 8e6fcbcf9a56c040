// The animated picture of a run; see gif_clip.h.
#include "session/gif_clip.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/pointer.h"
#include "platform/view_layout.h"
#include "platform/whole_file.h"

namespace lumiere {

namespace {

constexpr int kW = kViewWidth, kH = kViewHeight;
constexpr uint32_t kNothingShown = 0xFF000000;  // no packed RGB: every pixel of the first frame differs

uint32_t Packed(const Rgb& c) { return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; }

// The mode pixel shown at output position `o` of `extent`: the centre of
// the output pixel, as the window scales.
int SourceOf(int o, int extent, int mode_extent) {
  return static_cast<int>((static_cast<int64_t>(2 * o + 1) * mode_extent) / (2 * extent));
}

int64_t Centiseconds(int64_t us) { return (us + 5000) / 10000; }

GifColorType Colour(uint32_t packed) {
  return {static_cast<GifByteType>(packed >> 16), static_cast<GifByteType>(packed >> 8),
          static_cast<GifByteType>(packed)};
}

}  // namespace

// giflib's output: no exception may cross its C frames, so a failure (no
// memory, a full disk) is a short count, which giflib reports as an error.
int WriteToClipFile(GifFileType* gif, const GifByteType* bytes, int length) {
  try {
    return static_cast<GifClip*>(gif->UserData)->Append(bytes, static_cast<size_t>(length)) ? length : 0;
  } catch (...) {
    return 0;
  }
}

namespace {
constexpr size_t kClipBufferBytes = 64 * 1024;
}  // namespace

bool GifClip::Append(const unsigned char* bytes, size_t length) {
  buffer_.append(reinterpret_cast<const char*>(bytes), length);
  return buffer_.size() < kClipBufferBytes || FlushBuffer();
}

bool GifClip::FlushBuffer() {
  const bool written = file_.Write(buffer_);
  buffer_.clear();
  return written;
}

GifClip::~GifClip() { Abandon(); }

bool GifClip::Start(const std::string& path, const Frame& frame, int64_t timeUs, ClipPointer pointer,
                    std::string& error) {
  Abandon();
  // A file that cannot be created fails now rather than after the whole run.
  if (!file_.Open(path, error)) return false;
  path_ = path;
  pointer_ = pointer;
  startUs_ = timeUs;
  buffer_.clear();
  failed_ = false;
  int gif_error = 0;
  gif_ = EGifOpen(this, WriteToClipFile, &gif_error);
  if (!gif_) {
    error = GifErrorString(gif_error);
    Abandon();
    return false;
  }
  EGifSetGifVersion(gif_, true);
  GifColorType colours[16];
  for (int i = 0; i < 16; ++i) {
    global_[i] = Packed(frame.palette[static_cast<size_t>(i)]);
    colours[i] = Colour(global_[i]);
  }
  ColorMapObject* map = GifMakeMapObject(16, colours);
  EGifPutScreenDesc(gif_, kW, kH, 4, 0, map);
  GifFreeMapObject(map);
  // Loop for ever: the application extension browsers read.
  static const GifByteType kLoop[3] = {1, 0, 0};
  EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE);
  EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0");
  EGifPutExtensionBlock(gif_, 3, kLoop);
  EGifPutExtensionTrailer(gif_);

  shown_.assign(static_cast<size_t>(kW) * kH, kNothingShown);
  writtenUntilCs_ = 0;
  framesWritten_ = 0;
  composedGeneration_ = ~0ull;
  Compose(frame, pending_);
  pendingSinceUs_ = timeUs;
  return true;
}

void GifClip::Show(const Frame& frame, int64_t timeUs) {
  if (!gif_ || SameAsComposed(frame)) return;
  Compose(frame, canvas_);
  if (canvas_ == pending_) return;
  if (timeUs > pendingSinceUs_) WritePending(timeUs);
  pending_.swap(canvas_);
  pendingSinceUs_ = std::max(timeUs, pendingSinceUs_);
}

bool GifClip::SameAsComposed(const Frame& frame) {
  if (pointer_ == ClipPointer::Drawn &&
      (frame.pointerVisible != composedPointerVisible_ ||
       (frame.pointerVisible && (frame.pointerX != composedPointerX_ || frame.pointerY != composedPointerY_)))) {
    return false;
  }
  if (frame.generation == composedGeneration_) return true;
  const size_t size = static_cast<size_t>(frame.width) * frame.height;
  if (size != composedPixels_.size() || frame.palette != composedPalette_ ||
      std::memcmp(frame.pixels.data(), composedPixels_.data(), size) != 0) {
    return false;
  }
  composedGeneration_ = frame.generation;
  return true;
}

bool GifClip::Finish(int64_t timeUs, std::string& error) {
  if (!gif_) return false;
  WritePending(std::max(timeUs, pendingSinceUs_));
  if (pending_ != shown_) WriteFrame(0);  // a last change too close to the end to last a centisecond
  int gif_error = 0;
  const bool closed = EGifCloseFile(gif_, &gif_error) == GIF_OK;
  gif_ = nullptr;
  const bool flushed = FlushBuffer();
  if (!flushed || file_.writeFailed()) return file_.Commit(error);  // says why the file could not be written
  if (failed_ || !closed) {
    file_.Abandon();
    error = std::string("GIF encoding failed: ") + GifErrorString(closed ? E_GIF_ERR_DATA_TOO_BIG : gif_error);
    return false;
  }
  return file_.Commit(error);
}

void GifClip::Abandon() {
  if (gif_) EGifCloseFile(gif_, nullptr);
  gif_ = nullptr;
  buffer_.clear();
  file_.Abandon();
}

// The frame as the window shows it, 640 x 480 packed RGB.
void GifClip::Compose(const Frame& frame, std::vector<uint32_t>& canvas) {
  composedGeneration_ = frame.generation;
  composedPointerVisible_ = frame.pointerVisible;
  composedPointerX_ = frame.pointerX, composedPointerY_ = frame.pointerY;
  const int w = std::clamp(frame.width, 1, kMaxWidth), h = std::clamp(frame.height, 1, kMaxHeight);
  composedPixels_.assign(frame.pixels.begin(), frame.pixels.begin() + static_cast<ptrdiff_t>(w) * h);
  composedPalette_ = frame.palette;
  uint32_t lut[256];
  for (int i = 0; i < 256; ++i) lut[i] = Packed(frame.palette[static_cast<size_t>(i)]);
  const bool unscaled = w == kW && h == kH;  // mode 12
  std::vector<uint32_t>& picture = unscaled ? canvas : scratch_;
  picture.resize(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = lut[frame.pixels[i]];
  if (pointer_ == ClipPointer::Drawn && frame.pointerVisible) {
    DrawPointer(picture.data(), w, h, frame.pointerX, frame.pointerY, 0x000000, 0xFFFFFF);
  }
  if (unscaled) return;
  int source_x[kW];
  for (int ox = 0; ox < kW; ++ox) source_x[ox] = SourceOf(ox, kW, w);
  canvas.resize(static_cast<size_t>(kW) * kH);
  for (int oy = 0; oy < kH; ++oy) {
    const uint32_t* source = &picture[static_cast<size_t>(SourceOf(oy, kH, h)) * w];
    uint32_t* row = &canvas[static_cast<size_t>(oy) * kW];
    for (int ox = 0; ox < kW; ++ox) row[ox] = source[source_x[ox]];
  }
}

// The frame on screen since `pendingSinceUs_` has lasted until `endUs`.
// One that would last no centisecond is left out (its change is written
// with the next frame); one that brings no change still carries its time.
// A frame longer than a GIF delay can hold is followed by frames that change
// nothing (one pixel each) and carry the rest of its time.
void GifClip::WritePending(int64_t endUs) {
  constexpr int64_t kLongestDelayCs = 65535;
  for (int64_t delay_cs = Centiseconds(endUs - startUs_) - writtenUntilCs_; delay_cs > 0;
       delay_cs -= kLongestDelayCs) {
    WriteFrame(static_cast<int>(std::min(delay_cs, kLongestDelayCs)));
  }
}

void GifClip::WriteFrame(int delay_cs) {
  int left = kW, top = kH, right = -1, bottom = -1;
  for (int y = 0; y < kH; ++y) {
    const uint32_t* now = &pending_[static_cast<size_t>(y) * kW];
    const uint32_t* before = &shown_[static_cast<size_t>(y) * kW];
    if (std::memcmp(now, before, kW * sizeof(uint32_t)) == 0) continue;
    int x0 = 0, x1 = kW - 1;
    while (now[x0] == before[x0]) ++x0;
    while (now[x1] == before[x1]) --x1;
    left = std::min(left, x0), right = std::max(right, x1);
    top = std::min(top, y), bottom = y;
  }
  if (right < 0) left = right = top = bottom = 0;  // nothing changed: one pixel carries the delay
  const int w = right - left + 1, h = bottom - top + 1;

  // Colour indices: the global sixteen, else a table of this frame's own.
  std::unordered_map<uint32_t, int> local;
  indices_.resize(static_cast<size_t>(w) * h);
  bool all_global = true;
  for (int y = 0; y < h && all_global; ++y) {
    const uint32_t* row = &pending_[static_cast<size_t>(top + y) * kW + left];
    int hit = 0;
    for (int x = 0; x < w; ++x) {
      if (global_[hit] != row[x]) {
        hit = static_cast<int>(std::find(global_.begin(), global_.end(), row[x]) - global_.begin());
        if (hit == 16) {
          all_global = false;
          break;
        }
      }
      indices_[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(hit);
    }
  }
  GifColorType table[256] = {};
  if (!all_global) {
    // At most 256 colours: a mode's palette (the pointer's black and white
    // beyond a full one fall back to the first entry).
    for (int y = 0; y < h; ++y) {
      const uint32_t* row = &pending_[static_cast<size_t>(top + y) * kW + left];
      for (int x = 0; x < w; ++x) {
        auto [at, added] = local.try_emplace(row[x], static_cast<int>(local.size()));
        if (added && at->second < 256) table[at->second] = Colour(row[x]);
        indices_[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(at->second < 256 ? at->second : 0);
      }
    }
  }

  GraphicsControlBlock control;
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = delay_cs;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  ColorMapObject* map = nullptr;
  if (all_global && gif_->Image.ColorMap) {
    // giflib forgets, without freeing it, the table of the frame before
    // when a frame has none.
    GifFreeMapObject(gif_->Image.ColorMap);
    gif_->Image.ColorMap = nullptr;
  }
  if (!all_global) {
    int size = 2;
    while (size < static_cast<int>(std::min<size_t>(local.size(), 256))) size *= 2;
    map = GifMakeMapObject(size, table);
  }
  const bool put = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
                   EGifPutImageDesc(gif_, left, top, w, h, false, map) == GIF_OK &&
                   EGifPutLine(gif_, indices_.data(), w * h) == GIF_OK;
  if (map) GifFreeMapObject(map);
  failed_ |= !put;

  for (int y = top; y <= bottom; ++y) {
    std::memcpy(&shown_[static_cast<size_t>(y) * kW + left], &pending_[static_cast<size_t>(y) * kW + left],
                static_cast<size_t>(w) * sizeof(uint32_t));
  }
  writtenUntilCs_ += delay_cs;
  ++framesWritten_;
}

}  // namespace lumiere
