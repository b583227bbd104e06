// The colours of the VGA's default text palette: levels 00, AA, 55 + AA and 55; brown has half
// green. Index by PC colour number (blue 1, green 2, red 4, bright 8).
#pragma once

#include <array>

#include "pc/rgb.h"

namespace pc {

inline constexpr std::array<Rgb, 16> kTextPalette = {{
    {0x00, 0x00, 0x00},  // 0 black
    {0x00, 0x00, 0xAA},  // 1 blue
    {0x00, 0xAA, 0x00},  // 2 green
    {0x00, 0xAA, 0xAA},  // 3 cyan
    {0xAA, 0x00, 0x00},  // 4 red
    {0xAA, 0x00, 0xAA},  // 5 magenta
    {0xAA, 0x55, 0x00},  // 6 brown
    {0xAA, 0xAA, 0xAA},  // 7 light grey
    {0x55, 0x55, 0x55},  // 8 dark grey
    {0x55, 0x55, 0xFF},  // 9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
}};

// The colour of a PC text colour 0..15 (blue 1, green 2, red 4, bright 8).
inline Rgb TextColour(int colour) { return kTextPalette[colour & 0x0F]; }

}  // namespace pc
