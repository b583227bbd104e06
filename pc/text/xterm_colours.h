// The fixed part of the xterm 256-colour palette and the nearest of its colours to any other, for
// terminals without 24-bit colour. Only indices 16-255 are used - the 6 x 6 x 6 cube (levels 0, 95,
// 135, 175, 215, 255) and the 24-step grey ramp (8 to 238) - because terminals let their users
// redefine the first 16.
#pragma once

#include <array>
#include <cstdint>

#include "pc/text/rgb.h"

namespace pc {

inline constexpr int kXtermFirstFixedColour = 16;

// The colour of a fixed palette index, 16..255.
Rgb XtermColour(int index);

// The fixed index whose colour looks closest: smallest distance in the Oklab colour space, which
// follows how different two colours appear far better than distances of raw components do.
std::uint8_t NearestXtermColour(Rgb colour);

// NearestXtermColour with a small direct-mapped cache, for frames that repeat few colours.
class XtermColourMatcher {
 public:
  std::uint8_t Nearest(Rgb colour);

 private:
  struct Entry {
    std::uint32_t key = 0;  // 0x1000000 | rgb once filled
    std::uint8_t index = 0;
  };
  std::array<Entry, 4096> cache_{};
};

}  // namespace pc
