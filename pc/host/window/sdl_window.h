// The VGA page in an SDL2 window, drawn as a monitor would show mode 13h: the page through the
// colour registers, scaled sharply (each page pixel an exact block of an integer multiple, linear
// filtering only for the remainder) onto a 4:3 picture as large as the window allows, centred on
// black. Sharp without uneven pixel sizes at any window size. Frames are drawn when the program
// presents, never synchronised to the monitor.
//
// A GPU does the scaling through SDL's renderer (pc/host/window/renderer_picture.h). Where that renderer
// would work on the CPU, the page is scaled in software straight into the window's surface
// instead (pc/host/window/surface_picture.h), which costs a fraction of it; a renderer that
// SDL_RENDER_DRIVER names is kept as it is.
#pragma once

#include <memory>

#include "pc/host/window/window_picture.h"
#include "pc/vga/vga_state.h"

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

  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowPicture> picture_;
  VgaState shown_{};  // the last frame shown
};

}  // namespace pc
