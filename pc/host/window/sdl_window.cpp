// The VGA page in an SDL2 window; see sdl_window.h.
#include "pc/host/window/sdl_window.h"

#include <SDL.h>

#include <algorithm>

#include "pc/host/window/renderer_picture.h"
#include "pc/host/window/surface_picture.h"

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

bool RenderDriverNamed() {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return driver != nullptr && *driver != '\0' && SDL_strcasecmp(driver, "software") != 0;
}

// The renderer, unless it works on the CPU and nobody asked for it; then the window's surface.
std::unique_ptr<WindowPicture> OpenPicture(SDL_Window* window) {
  UseDriversOwnSurface();
  std::unique_ptr<RendererPicture> renderer = RendererPicture::Open(window);
  if (renderer && (RenderDriverNamed() || !renderer->RendersOnTheCpu())) return renderer;
  renderer.reset();  // before the surface: a window has one or the other
  return SurfacePicture::Open(window);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const char* title) {
  std::unique_ptr<SdlWindow> window(new SdlWindow);
  const int scale = StartingScale();
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  window->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     kSmallestWidth * scale, kSmallestHeight * scale,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window->window_ == nullptr) return nullptr;
  SDL_SetWindowMinimumSize(window->window_, kSmallestWidth, kSmallestHeight);
  window->picture_ = OpenPicture(window->window_);
  if (!window->picture_) return nullptr;
  window->Redraw();
  return window;
}

SdlWindow::~SdlWindow() {
  picture_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void SdlWindow::Show(const VgaState& vga) {
  shown_ = vga;
  Redraw();
}

void SdlWindow::Redraw() { picture_->Show(shown_); }

}  // namespace pc
