// Shows the frame in the window's own surface (shared memory on X11, so the
// process loads no GPU driver): composed by FrameComposer, enlarged by
// FrameScaler into the view, black bars around it. Only the rows that
// changed since the last frame are composed and scaled, and only their band
// is sent, so an arrow press costs about a millisecond.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/frame_composer.h"
#include "platform/frame_scaler.h"
#include "platform/present_stats.h"
#include "platform/view_layout.h"

namespace lumiere {

class SdlPresenter {
 public:
  SdlPresenter();
  SdlPresenter(const SdlPresenter&) = delete;
  SdlPresenter& operator=(const SdlPresenter&) = delete;
  ~SdlPresenter();

  void Attach(const Frame* frame);
  // The window needs painting whatever the frame did (shown, resized, exposed).
  void Repaint() { composer_.Invalidate(); }
  // Something new to show.
  bool Pending() const { return frame_ && composer_.Pending(*frame_); }

  // Shows the frame in `view` of the window's surface. Unchanged: the frame
  // was drawn again pixel for pixel, nothing to send; Impossible: the
  // surface cannot be drawn in, or the view does not fit it.
  enum class Presented : uint8_t { Sent, Unchanged, Impossible };
  Presented Present(SDL_Window* window, const ViewRect& view, Scaling scaling);

  const Frame* frame() const { return frame_; }

 private:
  bool SurfaceChanged(const SDL_Surface* surface, const ViewRect& view) const;

  const Frame* frame_ = nullptr;
  SDL_PixelFormat* format_ = nullptr;  // the surface's, for packing colours
  FrameComposer composer_;
  FrameScaler scaler_;
  const SDL_Surface* shownSurface_ = nullptr;
  int shownSurfaceW_ = 0, shownSurfaceH_ = 0;
  ViewRect shownView_;
};

// True when `format` keeps each of red, green and blue in a byte of its own
// in 32-bit pixels: what the scaler's blending needs.
bool ByteChannels(const SDL_PixelFormat& format);

}  // namespace lumiere
