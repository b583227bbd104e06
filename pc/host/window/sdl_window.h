// The emulated screen in an SDL2 window, drawn as a monitor shows it: the screen's dots (mode
// 13h's page through the colour registers, or text mode's 720 x 400) scaled sharply (each dot an
// exact block of an integer multiple, linear filtering only for the remainder) onto a 4:3 picture
// as large as the window allows, centred on black. Sharp without uneven pixel sizes at any window
// size. Frames are drawn when the program presents, never synchronised to the monitor.
//
// A GPU does the scaling through SDL's renderer (pc/host/window/renderer_picture.h). Where that
// renderer would work on the CPU, the screen is scaled in software straight into the window's
// surface instead (pc/host/window/surface_picture.h), which costs a fraction of it; a renderer
// that SDL_RENDER_DRIVER names is kept as it is.
#pragma once

#include <memory>

#include "pc/host/window/window_picture.h"
#include "pc/present/picture/screen_image.h"

struct SDL_Window;

namespace pc {

// What a window is opened for; it sets the window's first size.
enum class WindowScreen {
  kVgaPage,   // 320 x 200: whole multiples of 320 x 240
  kTextMode,  // 720 x 400: whole multiples of 720 x 540, where the desktop has room
};

class SdlWindow {
 public:
  // Opens a black, resizable window; nullptr (SDL_GetError tells why) when none can be opened.
  // SDL's video subsystem must be initialised.
  static std::unique_ptr<SdlWindow> Open(const char* title, WindowScreen screen);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Shows the screen as it is now; draws only what changed since the last frame.
  void Show(const ScreenImage& image);
  // Draws the last frame again, at the window's present size (after a resize or an expose).
  void Redraw();
  // The last frame shown, at the screen's own resolution.
  const ScreenImage& Shown() const { return shown_; }

  // Between a window and the whole desktop; the window gets its size back.
  void ToggleFullscreen();

 private:
  SdlWindow() = default;

  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowPicture> picture_;
  ScreenImage shown_;
};

}  // namespace pc
