// The glyphs drawn for this font rather than taken from the console font: the CP437 symbols the
// console font lacks (most pictures of the control bytes, the house, the dark shade, the half
// blocks), and the few letters whose VGA shapes differ from the console font's. They are drawn in
// the VGA's 8 x 16 style and take the place of the console font's glyph for their byte.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pc/present/picture/text_font.h"

namespace console_font {

struct DrawnGlyph {
  std::uint8_t character = 0;                         // the CP437 byte
  std::array<std::uint8_t, pc::kGlyphHeight> rows{};  // scan lines, bit 7 the leftmost dot
};

// Every drawn glyph. Throws FontError where the table itself is malformed.
std::vector<DrawnGlyph> DrawnGlyphs();

}  // namespace console_font
