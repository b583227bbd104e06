// The screen through SDL's renderer; see renderer_picture.h.
#include "pc/host/window/renderer_picture.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <string_view>

#include "pc/present/picture/sharp_scaler.h"

namespace pc {
namespace {

// Copies a screen image into a texture and scales it to the window through SDL, in one stage or
// two. Open creates the renderer that the other methods rely on. Show then drives each frame:
// PrepareScreen first, because PrepareEnlarged divides by the screen size it records, then the
// upload, the scaling and the present. Both textures persist between frames and are remade when
// their dimensions change.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// The names Mesa's software rasterisers give themselves as OpenGL's renderer.
bool IsSoftwareRasteriser(std::string_view name) {
  for (const std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer"}) {
    if (name.find(software) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

// On failure the half-built object is destroyed on return, which the destructor's null checks
// allow.
std::unique_ptr<RendererPicture> RendererPicture::Open(SDL_Window* window) {
  std::unique_ptr<RendererPicture> picture(new RendererPicture);
  // The target-texture flag is needed because Show draws into enlarged_.
  picture->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
  if (picture->renderer_ == nullptr) return nullptr;
  return picture;
}

// Textures go before the renderer, since destroying an SDL renderer also frees its textures.
RendererPicture::~RendererPicture() {
  if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
  if (screen_ != nullptr) SDL_DestroyTexture(screen_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
}

// False also stands for "cannot tell": no renderer info, another backend, or no name from OpenGL.
bool RendererPicture::RendersOnTheCpu() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return false;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
  // SDL's OpenGL renderers leave their context current.
  if (!std::string_view(info.name).starts_with("opengl")) return false;
  const auto get_string =
      reinterpret_cast<decltype(&glGetString)>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = get_string != nullptr ? get_string(GL_RENDERER) : nullptr;
  return name != nullptr && IsSoftwareRasteriser(reinterpret_cast<const char*>(name));
}

// The row span is ignored because a locked streaming texture need not hold its old pixels, so
// every row is written again.
void RendererPicture::Show(const ScreenImage& image, RowSpan) {
  if (!PrepareScreen(image.width, image.height)) return;
  void* pixels = nullptr;
  int pitch_bytes = 0;
  if (SDL_LockTexture(screen_, nullptr, &pixels, &pitch_bytes) == 0) {
    // The pitch comes in bytes and is passed on in pixels: 1280 bytes are 320 pixels.
    ImageToArgb(image, static_cast<std::uint32_t*>(pixels),
                pitch_bytes / static_cast<int>(sizeof(std::uint32_t)));
    SDL_UnlockTexture(screen_);
  }
  int output_width = 0, output_height = 0;
  SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
  const PictureRect box = LetterboxedPicture(output_width, output_height);
  const SDL_Rect picture{box.x, box.y, box.width, box.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (PrepareEnlarged(picture.w, picture.h)) {
    SDL_SetRenderTarget(renderer_, enlarged_);
    SDL_RenderCopy(renderer_, screen_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    // Clearing follows the switch back to the window, so that it blackens the area around the
    // picture.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, enlarged_, nullptr, &picture);
  } else {
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, screen_, nullptr, &picture);
  }
  SDL_RenderPresent(renderer_);
}

bool RendererPicture::PrepareScreen(int width, int height) {
  if (screen_ != nullptr && width == screen_width_ && height == screen_height_) return true;
  if (screen_ != nullptr) SDL_DestroyTexture(screen_);
  if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
  // PrepareEnlarged compares only multiples, so a texture made for the old screen size must not
  // survive here.
  enlarged_ = nullptr;
  screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              width, height);
  if (screen_ == nullptr) return false;
  SDL_SetTextureScaleMode(screen_, SDL_ScaleModeNearest);
  screen_width_ = width;
  screen_height_ = height;
  return true;
}

bool RendererPicture::PrepareEnlarged(int picture_width, int picture_height) {
  int max_width = 0, max_height = 0;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    max_width = info.max_texture_width;
    max_height = info.max_texture_height;
  }
  // For a 1440 x 1080 picture of a 320 x 200 screen, x is 5 and y is 6: a 1600 x 1200 texture,
  // then reduced.
  int x = CeilDiv(picture_width, screen_width_);
  int y = CeilDiv(picture_height, screen_height_);
  // A limit of 0 means unknown and is skipped. With a limit of 1024, 320 columns allow at most 3.
  if (max_width > 0) x = std::max(1, std::min(x, max_width / screen_width_));
  if (max_height > 0) y = std::max(1, std::min(y, max_height / screen_height_));
  if (enlarged_ != nullptr && x == enlarged_x_ && y == enlarged_y_) return true;
  if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
  enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                screen_width_ * x, screen_height_ * y);
  // Show then scales screen_ straight onto the picture, and the next frame tries again.
  if (enlarged_ == nullptr) return false;
  SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
  enlarged_x_ = x;
  enlarged_y_ = y;
  return true;
}

}  // namespace pc
