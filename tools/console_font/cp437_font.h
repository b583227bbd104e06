// The VGA text font of code page 437 built from a console font: each byte's glyph is found through
// its character (pc/text/cp437.h: byte -> Unicode -> the console font's glyph for it), unless the
// byte has a drawn glyph (drawn_glyphs.h), which always wins. A byte that has neither is refused,
// naming the byte and its character.
#pragma once

#include <array>
#include <span>

#include "pc/present/picture/text_font.h"
#include "tools/console_font/drawn_glyphs.h"
#include "tools/console_font/psf_font.h"

namespace console_font {

enum class GlyphOrigin : std::uint8_t { kConsoleFont, kDrawn };

struct Cp437Font {
  pc::TextFont glyphs{};
  std::array<GlyphOrigin, pc::kFontGlyphs> origins{};
};

// Throws FontError for a console font whose glyphs are not 8 x 16 dots, and for a byte without a
// glyph.
Cp437Font BuildCp437Font(const PsfFont& console, std::span<const DrawnGlyph> drawn);

}  // namespace console_font
