// The font of the VGA's character generator in 80 x 25 text mode: 256 glyphs of 8 x 16 dots,
// one per CP437 byte, 16 bytes each (one a scan line, from the top), bit 7 the leftmost dot.
// The window host's font is converted from a console font at build time (tools/console_font).
#pragma once

#include <array>
#include <cstdint>

namespace pc {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;
inline constexpr int kFontGlyphs = 256;

using TextFont = std::array<std::uint8_t, kFontGlyphs * kGlyphHeight>;
static_assert(sizeof(TextFont) == 4096, "256 glyphs of 16 scan lines");

// Scan line `row` of a character's glyph.
inline std::uint8_t GlyphRow(const TextFont& font, std::uint8_t character, int row) {
  return font[character * kGlyphHeight + row];
}

}  // namespace pc
