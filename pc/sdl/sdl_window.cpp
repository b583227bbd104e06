// The VGA page in an SDL2 window; see sdl_window.h.
#include "pc/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "pc/vga/vga_argb.h"

namespace pc {
namespace {

constexpr int kSmallestWidth = 320;
constexpr int kSmallestHeight = 240;

// The largest whole multiple of 320 x 240 that takes at most nine tenths of the desktop.
int StartingScale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 2;
  const int by_width = usable.w * 9 / 10 / kSmallestWidth;
  const int by_height = usable.h * 9 / 10 / kSmallestHeight;
  return std::max(1, std::min(by_width, by_height));
}

// The scaler writes 0xAARRGGBB; these surfaces take it as it is.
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

std::unique_ptr<SdlWindow> SdlWindow::Open(const char* title) {
  std::unique_ptr<SdlWindow> window(new SdlWindow);
  const int scale = StartingScale();
  // SDL would show the surface through an OpenGL texture even where the driver can show it
  // itself. X11's shared-memory image is as cheap with a GPU and far cheaper without one (a
  // software OpenGL); the offscreen driver keeps it in memory. Where SDL needs a renderer for the
  // surface (Wayland, macOS), that one must not wait for the monitor either.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (driver == "x11" || driver == "offscreen") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  window->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     kSmallestWidth * scale, kSmallestHeight * scale,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window->window_ == nullptr || SDL_GetWindowSurface(window->window_) == nullptr) {
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window->window_, kSmallestWidth, kSmallestHeight);
  window->Redraw();
  return window;
}

SdlWindow::~SdlWindow() {
  if (picture_ != nullptr) SDL_FreeSurface(picture_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void SdlWindow::Show(const VgaState& vga) {
  page_ = vga.frame;
  dac_ = vga.dac;
  Redraw();
}

void SdlWindow::Redraw() {
  // After a resize this is a new surface of the new size.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  const PictureRect picture = LetterboxedPicture(surface->w, surface->h);
  FillAround(surface, picture);
  DrawPicture(surface, picture);
  SDL_UpdateWindowSurface(window_);
}

void SdlWindow::DrawPicture(SDL_Surface* surface, const PictureRect& picture) {
  if (!scaler_ || scaler_->Width() != picture.width || scaler_->Height() != picture.height) {
    scaler_.emplace(picture.width, picture.height);
  }
  const std::array<std::uint32_t, 256> colours = DacArgb(dac_);
  if (TakesArgb(*surface)) {
    const int pitch = surface->pitch / static_cast<int>(sizeof(std::uint32_t));
    scaler_->Draw(page_, colours,
                  static_cast<std::uint32_t*>(surface->pixels) + picture.y * pitch + picture.x,
                  pitch);
    return;
  }
  // Any other format (a 16-bit display, say): scaled as ARGB, then converted by SDL's blit.
  if (picture_ == nullptr || picture_->w != picture.width || picture_->h != picture.height) {
    if (picture_ != nullptr) SDL_FreeSurface(picture_);
    picture_ = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (picture_ == nullptr) return;
  }
  scaler_->Draw(page_, colours, static_cast<std::uint32_t*>(picture_->pixels),
                picture_->pitch / static_cast<int>(sizeof(std::uint32_t)));
  SDL_Rect place{picture.x, picture.y, picture.width, picture.height};
  SDL_BlitSurface(picture_, nullptr, surface, &place);
}

}  // namespace pc
