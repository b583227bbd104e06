// The scroller; see scroller.h.
#include "intro/scroller.h"

#include "intro/intro_keyboard.h"
#include "intro/starfield.h"
#include "intro/vga/drawing.h"
#include "intro/vga/palette.h"

std::uint8_t* FontBuffer = nullptr;

namespace {

constexpr std::int16_t kEntryColumn = 319;
constexpr std::uint8_t kGapColour = 0;

bool HasGlyph(std::uint8_t code) { return code >= kFirstGlyphCode && code <= kLastGlyphCode; }

// After the retrace, moves the band one column left and draws the new column at its right edge:
// row r of the band gets pixels[r], or the gap colour when there are no pixels.
void ShiftInColumn(const std::uint8_t* pixels) {
  WaitRetrace();
  ShiftLeft(1, kBandTop, kEntryColumn, kBandTop + kGlyphSize - 1);
  for (int r = 0; r < kGlyphSize; ++r) {
    const std::uint8_t colour = pixels != nullptr ? pixels[r] : kGapColour;
    PutPixel(kEntryColumn, static_cast<std::int16_t>(kBandTop + r), colour, Screen());
  }
}

}  // namespace

void ScrollText(std::string_view text) {
  for (const char character : text) {
    const auto code = static_cast<std::uint8_t>(character);
    const std::uint8_t* glyph =
        HasGlyph(code) ? FontBuffer + (code - kFirstGlyphCode) * kGlyphBytes : nullptr;
    for (int column = 0; column < kGlyphSize; ++column) {
      ShiftInColumn(glyph != nullptr ? glyph + column * kGlyphSize : nullptr);
      if (KeyWaiting()) return;
      StepStars();
    }
    ShiftInColumn(nullptr);
    StepStars();
  }
}
