// How a window shows the screen: the one call its two ways of drawing share (pc/host/window/
// renderer_picture.h through SDL's renderer, pc/host/window/surface_picture.h in software).
#pragma once

#include "pc/present/picture/screen_image.h"

namespace pc {

class WindowPicture {
 public:
  virtual ~WindowPicture() = default;
  // Shows the screen's dots in their colours, sharply scaled onto the 4:3 picture that fits the
  // window as it is now, centred on black, at once (never waiting for the monitor). changed is
  // the band of the screen's rows that differ from the image shown last; a picture may redraw
  // only what they reach, or everything.
  virtual void Show(const ScreenImage& image, RowSpan changed) = 0;
};

}  // namespace pc
