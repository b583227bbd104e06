// The VGA page in an SDL2 window, drawn as a monitor would show mode 13h.
//
// Pipeline of a frame: the page goes through the colour registers into a 320 x 200 ARGB streaming
// texture -> nearest-neighbour onto an integer multiple of that size at least as large as the
// picture (each page pixel an exact block) -> linear filtering for the remainder onto the picture:
// 4:3, as large as the window allows, centred on black. Sharp without uneven pixel sizes at any
// window size. Frames are drawn when the program presents, never synchronised to the monitor.
#pragma once

#include <memory>

#include "pc/vga/vga_state.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace pc {

class SdlWindow {
 public:
  // Opens a black, resizable window; nullptr (SDL_GetError tells why) when none can be opened.
  // SDL's video subsystem must be initialised.
  static std::unique_ptr<SdlWindow> Open(const char* title);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Shows the page as it is now.
  void Show(const VgaState& vga);
  // Draws the last frame again, at the window's present size (after a resize or an expose).
  void Redraw();

 private:
  SdlWindow() = default;
  // Remakes the enlarged texture when the picture's size asks for other multiples.
  bool PrepareEnlarged(int picture_width, int picture_height);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* page_ = nullptr;      // 320 x 200, nearest-neighbour
  SDL_Texture* enlarged_ = nullptr;  // page size times whole numbers, linear
  int enlarged_x_ = 0;               // its multiples
  int enlarged_y_ = 0;
};

}  // namespace pc
