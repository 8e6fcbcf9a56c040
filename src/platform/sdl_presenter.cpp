// Runs on: SDL2's window surface, 32-bit pixels with a byte a channel.
// Cannot: draw in a surface of another depth (Present then sends nothing).
// Depends on: SDL2 video; frame_composer and frame_scaler.
#include "platform/sdl_presenter.h"

namespace lumiere {

// Paints an attached frame into a window's SDL surface and sends the painted part. Present rejects
// a surface or view it cannot use, composes the changed rows, scales them into the view, then
// hands SDL one rectangle. It remembers what it last showed, so a new surface, size, view or pixel
// format repaints the whole window.
bool ByteChannels(const SDL_PixelFormat& format) {
  return format.BytesPerPixel == 4 && format.Rloss == 0 && format.Gloss == 0 && format.Bloss == 0 &&
         format.Rshift % 8 == 0 && format.Gshift % 8 == 0 && format.Bshift % 8 == 0;
}

// The composer packs colours through format_, which is null until Present allocates it, before its
// call to Compose; until then a colour packs to 0.
SdlPresenter::SdlPresenter()
    : composer_([this](const Rgb& c) { return format_ ? SDL_MapRGB(format_, c.r, c.g, c.b) : 0u; },
                PointerDrawing::Drawn) {}

SdlPresenter::~SdlPresenter() {
  if (format_) SDL_FreeFormat(format_);
}

void SdlPresenter::Attach(const Frame* frame) {
  frame_ = frame;
  composer_.Invalidate();
}

bool SdlPresenter::SurfaceChanged(const SDL_Surface* surface, const ViewRect& view) const {
  // The size is compared as well as the pointer, since a new surface can be allocated at a freed
  // one's address.
  return surface != shownSurface_ || surface->w != shownSurfaceW_ || surface->h != shownSurfaceH_ ||
         view != shownView_ || !format_ || format_->format != surface->format->format;
}

SdlPresenter::Presented SdlPresenter::Present(SDL_Window* window, const ViewRect& view, Scaling scaling) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);  // a new one after a resize
  if (!frame_ || !surface || !ByteChannels(*surface->format) || view.x < 0 || view.y < 0 ||
      view.x + view.w > surface->w || view.y + view.h > surface->h) {
    return Presented::Impossible;
  }
  const bool everything = SurfaceChanged(surface, view);
  if (everything) {
    if (!format_ || format_->format != surface->format->format) {
      if (format_) SDL_FreeFormat(format_);
      format_ = SDL_AllocFormat(surface->format->format);
    }
    composer_.Invalidate();
  }
  const RowSpan rows = composer_.Compose(*frame_);
  if (rows.Empty()) return Presented::Unchanged;

  const int w = composer_.width(), h = composer_.height();
  scaler_.Prepare(w, h, view.w, view.h, scaling);
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  if (everything) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));  // the bars around the view
  SDL_Rect band{0, 0, surface->w, surface->h};
  auto* const origin = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                   static_cast<ptrdiff_t>(view.y) * surface->pitch) + view.x;
  const RowSpan written = scaler_.Draw(composer_.words(), rows, origin, surface->pitch / 4);
  // With the view at y 40 and rows 10 to 19 written, the band starts at y 50 and is 10 high; after
  // a full repaint it stays the whole surface, so the bars are sent too.
  if (!everything && !written.Empty()) band = {view.x, view.y + written.first, view.w, written.last - written.first + 1};
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurfaceRects(window, &band, 1);
  shownSurface_ = surface, shownSurfaceW_ = surface->w, shownSurfaceH_ = surface->h;
  shownView_ = view;
  return Presented::Sent;
}

}  // namespace lumiere
