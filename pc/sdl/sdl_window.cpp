// The VGA page in an SDL2 window; see sdl_window.h.
#include "pc/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>

#include "pc/vga/vga_argb.h"

namespace pc {
namespace {

constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;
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

// The 4:3 picture, as large as fits, centred in the output.
SDL_Rect PictureRect(int output_width, int output_height) {
  int width = std::min(output_width, output_height * kAspectWidth / kAspectHeight);
  int height = std::min(output_height, (width * kAspectHeight + 1) / kAspectWidth);
  width = std::max(width, 1);
  height = std::max(height, 1);
  return {(output_width - width) / 2, (output_height - height) / 2, width, height};
}

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const char* title) {
  std::unique_ptr<SdlWindow> window(new SdlWindow);
  const int scale = StartingScale();
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  window->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     kSmallestWidth * scale, kSmallestHeight * scale,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window->window_ != nullptr) {
    SDL_SetWindowMinimumSize(window->window_, kSmallestWidth, kSmallestHeight);
    window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_TARGETTEXTURE);
  }
  if (window->renderer_ != nullptr) {
    window->page_ = SDL_CreateTexture(window->renderer_, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, kVgaWidth, kVgaHeight);
  }
  if (window->page_ == nullptr) return nullptr;
  SDL_SetTextureScaleMode(window->page_, SDL_ScaleModeNearest);
  window->Show(VgaState{});
  return window;
}

SdlWindow::~SdlWindow() {
  if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
  if (page_ != nullptr) SDL_DestroyTexture(page_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void SdlWindow::Show(const VgaState& vga) {
  void* pixels = nullptr;
  int pitch_bytes = 0;
  if (SDL_LockTexture(page_, nullptr, &pixels, &pitch_bytes) == 0) {
    PageToArgb(vga, static_cast<std::uint32_t*>(pixels),
               pitch_bytes / static_cast<int>(sizeof(std::uint32_t)));
    SDL_UnlockTexture(page_);
  }
  Redraw();
}

bool SdlWindow::PrepareEnlarged(int picture_width, int picture_height) {
  int max_width = 0, max_height = 0;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    max_width = info.max_texture_width;
    max_height = info.max_texture_height;
  }
  int x = CeilDiv(picture_width, kVgaWidth);
  int y = CeilDiv(picture_height, kVgaHeight);
  if (max_width > 0) x = std::max(1, std::min(x, max_width / kVgaWidth));
  if (max_height > 0) y = std::max(1, std::min(y, max_height / kVgaHeight));
  if (enlarged_ != nullptr && x == enlarged_x_ && y == enlarged_y_) return true;
  if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
  enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                kVgaWidth * x, kVgaHeight * y);
  if (enlarged_ == nullptr) return false;
  SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
  enlarged_x_ = x;
  enlarged_y_ = y;
  return true;
}

void SdlWindow::Redraw() {
  int output_width = 0, output_height = 0;
  SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
  const SDL_Rect picture = PictureRect(output_width, output_height);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (PrepareEnlarged(picture.w, picture.h)) {
    SDL_SetRenderTarget(renderer_, enlarged_);
    SDL_RenderCopy(renderer_, page_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, enlarged_, nullptr, &picture);
  } else {
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, page_, nullptr, &picture);
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace pc
