// The screen drawn by SDL's renderer, where a GPU does the scaling: the screen's dots in their
// colours into an ARGB streaming texture of the screen's size (320 x 200 or 720 x 400) ->
// nearest-neighbour onto an integer multiple of that size at least as large as the picture (each
// dot an exact block) -> linear filtering for the remainder onto the picture.
#pragma once

#include <memory>

#include "pc/host/window/window_picture.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace pc {

class RendererPicture : public WindowPicture {
 public:
  // SDL's renderer for the window (SDL_RENDER_DRIVER may name it); nullptr (SDL_GetError tells
  // why) when it has none.
  static std::unique_ptr<RendererPicture> Open(SDL_Window* window);
  ~RendererPicture() override;
  RendererPicture(const RendererPicture&) = delete;
  RendererPicture& operator=(const RendererPicture&) = delete;

  // Whether the renderer does its work on the CPU: SDL's software renderer, or OpenGL through
  // one of Mesa's software rasterisers.
  bool RendersOnTheCpu() const;

  // Fills and scales the whole screen each time: the GPU's work.
  void Show(const ScreenImage& image, RowSpan changed) override;

 private:
  RendererPicture() = default;
  // Remakes the screen's texture when the screen has another size.
  bool PrepareScreen(int width, int height);
  // Remakes the enlarged texture when the picture's size asks for other multiples.
  bool PrepareEnlarged(int picture_width, int picture_height);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* screen_ = nullptr;    // the screen's size, nearest-neighbour
  int screen_width_ = 0;
  int screen_height_ = 0;
  SDL_Texture* enlarged_ = nullptr;  // screen size times whole numbers, linear
  int enlarged_x_ = 0;               // its multiples
  int enlarged_y_ = 0;
};

}  // namespace pc
