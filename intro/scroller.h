// The scroller: a line of text moving right to left through the scroll band, the bottom 16 rows
// of the screen, one pixel column per frame in the 16 x 16 scroll font, with the starfield
// stepped once per column. Each character takes 17 columns: its 16 glyph columns, then a gap
// column of index 0. New columns enter at column 319; what leaves column 0 is lost. The band on
// the screen is the only thing that carries over from one call to the next, so a text scrolled
// again continues right behind its last gap column.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr int kGlyphSize = 16;
inline constexpr int kGlyphBytes = kGlyphSize * kGlyphSize;
inline constexpr std::uint8_t kFirstGlyphCode = 32;
inline constexpr std::uint8_t kLastGlyphCode = 93;
inline constexpr int kFontBytes = (kLastGlyphCode - kFirstGlyphCode + 1) * kGlyphBytes;
inline constexpr std::int16_t kBandTop = 184;

// The working copy of the scroll font the glyphs are read from: the glyph of code ch begins at
// byte (ch - 32) * 256 and holds its pixels column by column, byte 16 * column + row.
extern std::uint8_t* FontBuffer;

// Scrolls the text (at most 255 characters) through the band: for every column one retrace, the
// shift, the new column at 319, then StepStars. Returns after the last gap column, or at once
// after a glyph column when a key is waiting (the key is left in the buffer and the stars are not
// stepped for that column). Codes outside 32..93 scroll as blank glyphs.
void ScrollText(std::string_view text);
