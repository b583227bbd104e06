// The nearest colour of a small palette to any colour, for terminals that cannot show them all.
// Nearest means the smallest distance in the Oklab colour space, which follows how different two
// colours look far better than distances of raw components do. Frames repeat their colours from
// one frame to the next, so each answer is kept in a table of the 262,144 colours of the VGA's
// DAC (six bits a component): a colour is looked up by its top six bits a component, which is
// exact for every colour the DAC and the text palette make.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pc/rgb.h"

namespace pc {

class NearestColour {
 public:
  // Up to 255 colours; answers are positions in this list.
  explicit NearestColour(std::span<const Rgb> palette);

  // The position of the nearest palette colour, searched afresh.
  std::uint8_t Search(Rgb colour) const;

  // The same through the table; colours between two DAC colours take the answer of the one below.
  std::uint8_t Nearest(Rgb colour) {
    const unsigned key = (unsigned{colour.r} >> 2 << 12) | (unsigned{colour.g} >> 2 << 6) |
                         (unsigned{colour.b} >> 2);
    std::uint8_t& answer = table_[key];
    if (answer == kUnknown) answer = SearchDacColour(key);
    return answer;
  }

 private:
  static constexpr std::uint8_t kUnknown = 0xFF;
  struct Oklab {
    float l;
    float a;
    float b;
  };
  static Oklab ToOklab(Rgb colour);
  std::uint8_t SearchDacColour(unsigned key) const;

  std::vector<Oklab> palette_;
  std::vector<std::uint8_t> table_;
};

}  // namespace pc
