// The VGA page as a display shows it: every pixel's colour register looked up, its six-bit
// components spread to eight bits. Written as 32-bit ARGB (0xFFRRGGBB) for a window.
#pragma once

#include <array>
#include <cstdint>

#include "pc/text/rgb.h"
#include "pc/vga/vga_state.h"

namespace pc {

// The 256 colour registers as display colours.
std::array<Rgb, 256> DacColours(const DacRegisters& dac);

// The 256 colour registers as 0xFFRRGGBB.
std::array<std::uint32_t, 256> DacArgb(const DacRegisters& dac);

// Writes the 320 x 200 page into pixels, row by row, rows pitch_pixels apart.
void PageToArgb(const VgaState& vga, std::uint32_t* pixels, int pitch_pixels);

}  // namespace pc
