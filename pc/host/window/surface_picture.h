// The screen drawn in software straight into the window's surface
// (pc/present/picture/sharp_scaler.h), where SDL's renderer would do the same work on the CPU at a
// far higher cost.
#pragma once

#include <memory>
#include <optional>

#include "pc/host/window/window_picture.h"
#include "pc/present/picture/sharp_scaler.h"

struct SDL_Surface;
struct SDL_Window;

namespace pc {

// SDL would show a window's surface through an OpenGL texture even where the video driver can
// show it itself (X11's shared-memory image, the offscreen driver's memory), which on a software
// OpenGL costs more than all the scaling. Tells SDL to use the driver's own; SDL decides once, at
// the first surface any window (or SDL's software renderer) asks for.
void UseDriversOwnSurface();

class SurfacePicture : public WindowPicture {
 public:
  // Draws into the window's surface; nullptr (SDL_GetError tells why) when it has none. The
  // window must have no renderer. See UseDriversOwnSurface.
  static std::unique_ptr<SurfacePicture> Open(SDL_Window* window);
  ~SurfacePicture() override;
  SurfacePicture(const SurfacePicture&) = delete;
  SurfacePicture& operator=(const SurfacePicture&) = delete;

  // Scales and updates only the picture rows that the changed screen rows reach, unless the
  // window's surface or the picture is new, or all rows changed.
  void Show(const ScreenImage& image, RowSpan changed) override;

 private:
  explicit SurfacePicture(SDL_Window* window) : window_(window) {}
  // Scales the changed rows of the screen into the picture's place on the window's surface;
  // returns the picture rows drawn.
  RowSpan Draw(const ScreenImage& image, RowSpan changed, SDL_Surface* surface,
               const PictureRect& picture);

  SDL_Window* window_;
  std::optional<SharpScaler> scaler_;  // for the present picture size
  SDL_Surface* drawn_on_ = nullptr;    // the surface the last frame went to
  SDL_Surface* converted_ = nullptr;   // ARGB, for a window surface of another pixel format
};

}  // namespace pc
