// The font block: the scroller's 62 glyphs of 16 x 16 pixels for the codes 32..93. font.png
// (992 x 16) shows them side by side, the glyph for code c at x = (c - 32) * 16, drawn as usual;
// the block holds them glyph after glyph, 256 bytes each, column by column: byte 16 x column +
// row, because the scroller feeds the band one glyph column at a time.
//
// The checks: glyph pixels are 0 or the metallic greys 226..238; the glyphs the font leaves
// empty (space $ % & * + < > [ \ ]) are empty; the row under the top bar stays empty in E F S T
// Z 5 7 (row 5) and I J (row 4); and "#" is the smiling face the message shows (smiling_face.h).
#pragma once

#include <array>
#include <cstdint>

#include "tools/png_blocks/indexed_png.h"

namespace png_blocks {

inline constexpr int kFirstGlyphCode = 32;
inline constexpr int kGlyphCount = 62;
inline constexpr int kGlyphSide = 16;
inline constexpr int kGlyphBytes = kGlyphSide * kGlyphSide;
inline constexpr int kFontImageWidth = kGlyphCount * kGlyphSide;

using FontBlock = std::array<std::uint8_t, kGlyphCount * kGlyphBytes>;
static_assert(sizeof(FontBlock) == 15872, "62 glyphs of 256 bytes");

// The block of font_image (992 x 16 pixels); refuses, with an AssetError, a glyph that breaks
// the checks above.
FontBlock ConvertFont(const IndexedImage& font_image);

}  // namespace png_blocks
