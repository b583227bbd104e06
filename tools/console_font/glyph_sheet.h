// The glyph sheet the build writes for people to look at: the 256 glyphs as the VGA shows them,
// in 9 x 16 cells (the line-drawing characters continued into the ninth column), sixteen to a row
// in byte order, light grey on black: 144 x 256 dots.
#pragma once

#include "pc/present/picture/screen_image.h"
#include "pc/present/picture/text_font.h"

namespace console_font {

inline constexpr int kSheetColumns = 16;

pc::ScreenImage GlyphSheet(const pc::TextFont& font);

}  // namespace console_font
