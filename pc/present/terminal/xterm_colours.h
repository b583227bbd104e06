// The fixed part of the xterm 256-colour palette, for terminals without 24-bit colour. Only
// indices 16-255 are used - the 6 x 6 x 6 cube (levels 0, 95, 135, 175, 215, 255) and the 24-step
// grey ramp (8 to 238) - because terminals let their users redefine the first 16.
#pragma once

#include <array>
#include <cstdint>

#include "pc/rgb.h"

namespace pc {

inline constexpr int kXtermFirstFixedColour = 16;
inline constexpr int kXtermFixedColourCount = 256 - kXtermFirstFixedColour;

// The colour of a fixed palette index, 16..255.
Rgb XtermColour(int index);

// The fixed colours in index order, from 16: the palette the nearest colour is chosen from.
const std::array<Rgb, kXtermFixedColourCount>& XtermFixedColours();

}  // namespace pc
