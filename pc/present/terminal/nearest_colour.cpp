// Nearest palette colours in Oklab, remembered per DAC colour; see nearest_colour.h.
#include "pc/present/terminal/nearest_colour.h"

#include <cassert>
#include <cmath>
#include <limits>

namespace pc {
namespace {

// Matches colours by converting the palette to Oklab once and scanning it for the least squared
// distance. A scan costs a conversion and a pass over the palette, so the table starts out all
// unknown and an entry is filled the first time its key is asked for; Search itself bypasses the
// table.
constexpr int kDacColourCount = 1 << 18;

float LinearComponent(std::uint8_t value) {
  const float v = static_cast<float>(value) / 255.0f;
  // Undoes the sRGB transfer curve, since the sums in ToOklab need linear light.
  return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

// A six-bit component as eight bits, as the DAC's output spreads it.
std::uint8_t Spread(unsigned six_bits) {
  // Repeating the top two bits at the bottom reaches the full range: 63 becomes 252 | 3 = 255, and
  // 0 stays 0.
  return static_cast<std::uint8_t>((six_bits << 2) | (six_bits >> 4));
}

}  // namespace

NearestColour::NearestColour(std::span<const Rgb> palette)
    : table_(kDacColourCount, kUnknown) {
  assert(!palette.empty() && palette.size() < kUnknown);
  for (const Rgb& colour : palette) palette_.push_back(ToOklab(colour));
}

NearestColour::Oklab NearestColour::ToOklab(Rgb colour) {
  const float r = LinearComponent(colour.r);
  const float g = LinearComponent(colour.g);
  const float b = LinearComponent(colour.b);
  const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
  const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
  const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
  return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
          1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
          0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

std::uint8_t NearestColour::Search(Rgb colour) const {
  const Oklab target = ToOklab(colour);
  float best_distance = std::numeric_limits<float>::max();
  std::size_t best = 0;
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    const float dl = palette_[i].l - target.l;
    const float da = palette_[i].a - target.a;
    const float db = palette_[i].b - target.b;
    const float distance = dl * dl + da * da + db * db;
    // Strictly less, so of equally near colours the first in the palette wins.
    if (distance < best_distance) {
      best_distance = distance;
      best = i;
    }
  }
  return static_cast<std::uint8_t>(best);
}

std::uint8_t NearestColour::SearchDacColour(unsigned key) const {
  // The key holds red in bits 12 to 17, green in 6 to 11 and blue in 0 to 5, which must match how
  // Nearest packs it.
  return Search({Spread(key >> 12), Spread((key >> 6) & 63), Spread(key & 63)});
}

}  // namespace pc
