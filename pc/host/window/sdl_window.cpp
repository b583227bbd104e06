// The emulated screen in an SDL2 window; see sdl_window.h.
#include "pc/host/window/sdl_window.h"

#include <SDL.h>

#include <algorithm>

#include "pc/host/window/renderer_picture.h"
#include "pc/host/window/surface_picture.h"
#include "pc/present/picture/text_mode_picture.h"
#include "pc/vga/vga_state.h"

namespace pc {
namespace {

constexpr int kSmallestWidth = 320;
constexpr int kSmallestHeight = 240;
constexpr int kTextModeWidth = 720;  // text mode's 720 dots across, one window pixel each
constexpr int kTextModeHeight = 540;

// The largest whole multiple of width x height that takes at most nine tenths of the desktop, or
// 0 when not even one does.
int Multiple(const SDL_Rect& usable, int width, int height) {
  return std::min(usable.w * 9 / 10 / width, usable.h * 9 / 10 / height);
}

// The first window size: the text screen's dots one to one across (or two to one, and so on)
// where the desktop has room, and otherwise, as for the page, a multiple of 320 x 240.
SDL_Rect StartingSize(WindowScreen screen) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 800, 600};
  if (screen == WindowScreen::kTextMode) {
    const int multiple = Multiple(usable, kTextModeWidth, kTextModeHeight);
    if (multiple > 0) return {0, 0, kTextModeWidth * multiple, kTextModeHeight * multiple};
  }
  const int multiple = std::max(1, Multiple(usable, kSmallestWidth, kSmallestHeight));
  return {0, 0, kSmallestWidth * multiple, kSmallestHeight * multiple};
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

std::unique_ptr<SdlWindow> SdlWindow::Open(const char* title, WindowScreen screen) {
  std::unique_ptr<SdlWindow> window(new SdlWindow);
  const SDL_Rect size = StartingSize(screen);
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  window->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     size.w, size.h,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window->window_ == nullptr) return nullptr;
  SDL_SetWindowMinimumSize(window->window_, kSmallestWidth, kSmallestHeight);
  window->picture_ = OpenPicture(window->window_);
  if (!window->picture_) return nullptr;
  // Black until the program presents its first frame.
  const bool text = screen == WindowScreen::kTextMode;
  window->shown_.width = text ? kTextPictureWidth : kVgaWidth;
  window->shown_.height = text ? kTextPictureHeight : kVgaHeight;
  window->shown_.pixels.assign(
      static_cast<std::size_t>(window->shown_.width * window->shown_.height), 0);
  window->shown_.colours = {Rgb{}};
  window->Redraw();
  return window;
}

SdlWindow::~SdlWindow() {
  picture_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void SdlWindow::Show(const ScreenImage& image) {
  const RowSpan changed = ChangedRows(shown_, image);
  if (changed.Empty()) return;
  shown_ = image;
  picture_->Show(shown_, changed);
}

void SdlWindow::Redraw() { picture_->Show(shown_, {0, shown_.height - 1}); }

void SdlWindow::ToggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Redraw();
}

}  // namespace pc
