// The VGA page in an SDL2 window, drawn as a monitor would show mode 13h.
//
// Pipeline of a frame: the page goes through the colour registers and is scaled sharply in
// software (pc/vga/sharp_scaler.h: each page pixel an exact block of the integer multiple, linear
// only for the remainder) straight into the window's surface, onto the picture: 4:3, as large as
// the window allows, centred on black. Sharp without uneven pixel sizes at any window size, the
// same on every display, and cheap where the only renderer is a software one. Frames are drawn
// when the program presents, never synchronised to the monitor.
#pragma once

#include <memory>
#include <optional>

#include "pc/vga/sharp_scaler.h"
#include "pc/vga/vga_state.h"

struct SDL_Surface;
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
  // Scales the last frame into the picture's place on the window's surface.
  void DrawPicture(SDL_Surface* surface, const PictureRect& picture);

  SDL_Window* window_ = nullptr;
  VgaPage page_{};  // the last frame shown
  DacRegisters dac_{};
  std::optional<SharpScaler> scaler_;  // for the present picture size
  SDL_Surface* picture_ = nullptr;     // ARGB, for a window surface of another pixel format
};

}  // namespace pc
