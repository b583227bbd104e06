// The VGA page as a screen image: its pixels, and the colour registers as its colours.
#pragma once

#include "pc/present/picture/screen_image.h"
#include "pc/vga/vga_state.h"

namespace pc {

// The 320 x 200 page as a screen image: its pixels, and the colour registers as its colours.
void PageImage(const VgaState& vga, ScreenImage& image);

}  // namespace pc
