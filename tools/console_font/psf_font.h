// Reads a PC Screen Font, the Linux console's font format, in both its versions: PSF1 (the 8-dot
// wide fonts of 256 or 512 glyphs that console-setup ships) and PSF2. Only a font with a Unicode
// table is of use here, since the glyphs are found by the character they show: for each glyph the
// table lists the code points it represents (sequences with combining marks are skipped).
//
// Every size and offset is checked against the bytes before it is used; anything malformed is
// refused with a FontError, never read past.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace console_font {

// The largest glyphs read: the console's own limit.
inline constexpr int kMostGlyphWidth = 64;
inline constexpr int kMostGlyphHeight = 128;
inline constexpr int kMostGlyphs = 65536;

struct PsfFont {
  int glyph_count = 0;
  int width = 0;
  int height = 0;
  int bytes_per_row = 0;              // (width + 7) / 8; a row's leftmost dot is bit 7 of byte 0
  std::vector<std::uint8_t> bitmaps;  // glyph after glyph, height rows each
  std::unordered_map<char32_t, int> glyph_of;  // the first glyph that shows a code point

  // Row `row` of a glyph, bytes_per_row bytes.
  std::span<const std::uint8_t> Row(int glyph, int row) const;
  std::optional<int> GlyphOf(char32_t code_point) const;
};

// Decodes the uncompressed bytes of a .psf file. Throws FontError.
PsfFont DecodePsfFont(std::span<const std::uint8_t> bytes);

}  // namespace console_font
