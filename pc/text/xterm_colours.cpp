// The xterm palette's fixed colours and nearest-colour matching; see xterm_colours.h.
#include "pc/text/xterm_colours.h"

#include <cmath>
#include <limits>

namespace pc {
namespace {

// Gives the colours of the fixed palette entries and finds the entry closest to a given colour.
// The search compares Oklab values against a table converted on first use, and XtermColourMatcher
// puts a cache in front of it, so a repeated colour usually skips the search.
constexpr std::array<std::uint8_t, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

struct Oklab {
  float l = 0;
  float a = 0;
  float b = 0;
};

float LinearComponent(std::uint8_t value) {
  const float v = static_cast<float>(value) / 255.0f;
  return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

Oklab ToOklab(Rgb colour) {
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

// The fixed palette in Oklab, computed once.
const std::array<Oklab, 256>& PaletteOklab() {
  // Entries below 16 stay zero and must not be searched.
  static const std::array<Oklab, 256> palette = [] {
    std::array<Oklab, 256> table{};
    for (int index = kXtermFirstFixedColour; index < 256; ++index) {
      table[index] = ToOklab(XtermColour(index));
    }
    return table;
  }();
  return palette;
}

}  // namespace

Rgb XtermColour(int index) {
  if (index >= 232) {
    // Index 244 gives 8 + 10 * 12 = 128 for all three components.
    const auto level = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {level, level, level};
  }
  // The offset is a three-digit number in base 6, red first: 208 gives 192, digits 5, 2, 0, so
  // 255, 135, 0.
  const int cube = index - kXtermFirstFixedColour;
  return {kCubeLevels[cube / 36], kCubeLevels[cube / 6 % 6], kCubeLevels[cube % 6]};
}

std::uint8_t NearestXtermColour(Rgb colour) {
  const Oklab target = ToOklab(colour);
  const auto& palette = PaletteOklab();
  float best_distance = std::numeric_limits<float>::max();
  int best = kXtermFirstFixedColour;
  for (int index = kXtermFirstFixedColour; index < 256; ++index) {
    const float dl = palette[index].l - target.l;
    const float da = palette[index].a - target.a;
    const float db = palette[index].b - target.b;
    const float distance = dl * dl + da * da + db * db;
    // Squared distances order the same as true ones, so no root is needed; on a tie the lower
    // index stays.
    if (distance < best_distance) {
      best_distance = distance;
      best = index;
    }
  }
  return static_cast<std::uint8_t>(best);
}

std::uint8_t XtermColourMatcher::Nearest(Rgb colour) {
  // Bit 24 keeps black's key apart from the 0 of an unfilled entry.
  const std::uint32_t key =
      0x1000000u | (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b;
  // The product wraps at 32 bits and its top 12 bits pick one of the 4096 entries, so the shift
  // and the cache size must change together. Colours that share an entry replace each other; the
  // full key comparison keeps the answer right.
  Entry& entry = cache_[(key * 2654435761u) >> 20];
  if (entry.key != key) entry = {key, NearestXtermColour(colour)};
  return entry.index;
}

}  // namespace pc
