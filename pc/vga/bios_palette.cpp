// The BIOS's default 256-colour DAC table; see bios_palette.h.
#include "pc/vga/bios_palette.h"

#include <cstddef>

namespace pc {
namespace {

struct Colour {
  std::uint8_t r, g, b;
};

constexpr Colour kTextColours[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x2A}, {0x00, 0x2A, 0x00}, {0x00, 0x2A, 0x2A},
    {0x2A, 0x00, 0x00}, {0x2A, 0x00, 0x2A}, {0x2A, 0x15, 0x00}, {0x2A, 0x2A, 0x2A},
    {0x15, 0x15, 0x15}, {0x15, 0x15, 0x3F}, {0x15, 0x3F, 0x15}, {0x15, 0x3F, 0x3F},
    {0x3F, 0x15, 0x15}, {0x3F, 0x15, 0x3F}, {0x3F, 0x3F, 0x15}, {0x3F, 0x3F, 0x3F},
};

constexpr std::uint8_t kGreyRamp[16] = {0x00, 0x05, 0x08, 0x0B, 0x0E, 0x11, 0x14, 0x18,
                                        0x1C, 0x20, 0x24, 0x28, 0x2D, 0x32, 0x38, 0x3F};

// The five component levels of one hue ring, from the floor (the colour's grey part) to the peak.
// Rings go high, medium, low intensity; within each, high, medium, low saturation.
constexpr std::uint8_t kRingLevels[9][5] = {
    {0x00, 0x10, 0x1F, 0x2F, 0x3F}, {0x1F, 0x27, 0x2F, 0x37, 0x3F}, {0x2D, 0x31, 0x36, 0x3A, 0x3F},
    {0x00, 0x07, 0x0E, 0x15, 0x1C}, {0x0E, 0x11, 0x15, 0x18, 0x1C}, {0x14, 0x16, 0x18, 0x1A, 0x1C},
    {0x00, 0x04, 0x08, 0x0C, 0x10}, {0x08, 0x0A, 0x0C, 0x0E, 0x10}, {0x0B, 0x0C, 0x0D, 0x0F, 0x10},
};

// One ring of 24 hues from blue through magenta, red, yellow, green and cyan back towards blue,
// as level numbers (0 = floor, 4 = peak) of red, green and blue: one component at a time moves.
constexpr std::uint8_t kRingSteps[24][3] = {
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
};

DacRegisters BuildPalette() {
  DacRegisters dac{};
  std::size_t at = 0;
  const auto put = [&](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    dac[at++] = r;
    dac[at++] = g;
    dac[at++] = b;
  };
  for (const Colour& c : kTextColours) put(c.r, c.g, c.b);
  for (std::uint8_t grey : kGreyRamp) put(grey, grey, grey);
  for (const auto& levels : kRingLevels) {
    for (const auto& step : kRingSteps) put(levels[step[0]], levels[step[1]], levels[step[2]]);
  }
  return dac;  // entries 248-255 stay black
}

}  // namespace

const DacRegisters& BiosDefaultPalette() {
  static const DacRegisters palette = BuildPalette();
  return palette;
}

}  // namespace pc
