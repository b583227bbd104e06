// The VGA page as a display shows it: every pixel's colour register looked up, its six-bit
// components spread to eight bits.
#pragma once

#include <array>

#include "pc/text/rgb.h"
#include "pc/vga/screen_image.h"
#include "pc/vga/vga_state.h"

namespace pc {

// The 256 colour registers as display colours.
std::array<Rgb, 256> DacColours(const DacRegisters& dac);

// The 320 x 200 page as a screen image: its pixels, and the colour registers as its colours.
void PageImage(const VgaState& vga, ScreenImage& image);

}  // namespace pc
