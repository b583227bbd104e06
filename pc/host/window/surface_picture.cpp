// The screen in software on the window's surface; see surface_picture.h.
#include "pc/host/window/surface_picture.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string_view>


namespace pc {
namespace {

// The scaler writes 0xFFRRGGBB; these surfaces take it as it is.
bool TakesArgb(const SDL_Surface& surface) {
  return surface.format->format == SDL_PIXELFORMAT_ARGB8888 ||
         surface.format->format == SDL_PIXELFORMAT_RGB888;
}

// Black around the picture: the bands above, below, left and right of it (two are empty).
void FillAround(SDL_Surface* surface, const PictureRect& picture) {
  const SDL_Rect bands[] = {
      {0, 0, surface->w, picture.y},
      {0, picture.y + picture.height, surface->w, surface->h - picture.y - picture.height},
      {0, picture.y, picture.x, picture.height},
      {picture.x + picture.width, picture.y, surface->w - picture.x - picture.width,
       picture.height},
  };
  SDL_FillRects(surface, bands, 4, SDL_MapRGB(surface->format, 0, 0, 0));
}

}  // namespace

void UseDriversOwnSurface() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (driver == "x11" || driver == "offscreen") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
}

std::unique_ptr<SurfacePicture> SurfacePicture::Open(SDL_Window* window) {
  if (SDL_GetWindowSurface(window) == nullptr) return nullptr;
  return std::unique_ptr<SurfacePicture>(new SurfacePicture(window));
}

SurfacePicture::~SurfacePicture() {
  if (converted_ != nullptr) SDL_FreeSurface(converted_);
}

void SurfacePicture::Show(const ScreenImage& image, RowSpan changed) {
  // After a resize this is a new surface of the new size.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  const PictureRect picture = LetterboxedPicture(surface->w, surface->h);
  // A whole frame (a redraw after an expose among them) puts the black bars back too.
  const bool whole = changed.first <= 0 && changed.last >= image.height - 1;
  const bool fresh = whole || surface != drawn_on_ || !scaler_ ||
                     scaler_->Width() != picture.width || scaler_->Height() != picture.height ||
                     scaler_->ScreenWidth() != image.width ||
                     scaler_->ScreenHeight() != image.height;
  drawn_on_ = surface;
  if (fresh) {
    FillAround(surface, picture);
    Draw(image, {0, image.height - 1}, surface, picture);
    SDL_UpdateWindowSurface(window_);
    return;
  }
  const RowSpan drawn = Draw(image, changed, surface, picture);
  if (drawn.Empty()) return;
  const SDL_Rect band{picture.x, picture.y + drawn.first, picture.width,
                      drawn.last - drawn.first + 1};
  SDL_UpdateWindowSurfaceRects(window_, &band, 1);
}

RowSpan SurfacePicture::Draw(const ScreenImage& image, RowSpan changed, SDL_Surface* surface,
                             const PictureRect& picture) {
  if (!scaler_ || scaler_->Width() != picture.width || scaler_->Height() != picture.height ||
      scaler_->ScreenWidth() != image.width || scaler_->ScreenHeight() != image.height) {
    scaler_.emplace(image.width, image.height, picture.width, picture.height);
  }
  const std::array<std::uint32_t, 256> colours = ArgbColours(image);
  if (TakesArgb(*surface)) {
    const int pitch = surface->pitch / static_cast<int>(sizeof(std::uint32_t));
    return scaler_->DrawChanged(
        image.pixels.data(), colours, changed,
        static_cast<std::uint32_t*>(surface->pixels) + picture.y * pitch + picture.x, pitch);
  }
  // Any other format (a 16-bit display, say): scaled as ARGB, then converted by SDL's blit.
  if (converted_ == nullptr || converted_->w != picture.width ||
      converted_->h != picture.height) {
    if (converted_ != nullptr) SDL_FreeSurface(converted_);
    converted_ = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32,
                                                SDL_PIXELFORMAT_ARGB8888);
    if (converted_ == nullptr) return {};
    changed = {0, image.height - 1};
  }
  const RowSpan drawn = scaler_->DrawChanged(
      image.pixels.data(), colours, changed, static_cast<std::uint32_t*>(converted_->pixels),
      converted_->pitch / static_cast<int>(sizeof(std::uint32_t)));
  if (drawn.Empty()) return drawn;
  SDL_Rect from{0, drawn.first, picture.width, drawn.last - drawn.first + 1};
  SDL_Rect place{picture.x, picture.y + drawn.first, picture.width, from.h};
  SDL_BlitSurface(converted_, &from, surface, &place);
  return drawn;
}

}  // namespace pc
