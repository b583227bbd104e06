// A colour as a terminal or window receives it: eight bits each of red, green and blue.
#pragma once

#include <cstdint>

namespace pc {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

}  // namespace pc
