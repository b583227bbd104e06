// The xterm palette's fixed colours; see xterm_colours.h.
#include "pc/present/terminal/xterm_colours.h"

namespace pc {
namespace {

// Computes the palette's colours from their index, as a colour cube and a grey ramp, and tabulates
// them once on first use.
constexpr std::array<std::uint8_t, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

}  // namespace

Rgb XtermColour(int index) {
  if (index >= 232) {
    // Runs from 8 at index 232 to 238 at 255.
    const auto level = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {level, level, level};
  }
  // The cube index is three base-6 digits, red first: 208 gives 192, digits 5, 2, 0, so 255, 135,
  // 0.
  const int cube = index - kXtermFirstFixedColour;
  return {kCubeLevels[cube / 36], kCubeLevels[cube / 6 % 6], kCubeLevels[cube % 6]};
}

const std::array<Rgb, kXtermFixedColourCount>& XtermFixedColours() {
  static const std::array<Rgb, kXtermFixedColourCount> colours = [] {
    std::array<Rgb, kXtermFixedColourCount> table{};
    for (int i = 0; i < kXtermFixedColourCount; ++i) table[i] = XtermColour(i + 16);
    return table;
  }();
  return colours;
}

}  // namespace pc
