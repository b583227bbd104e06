// CP437 byte -> glyph; see cp437_font.h.
#include "tools/console_font/cp437_font.h"

#include <cstdio>
#include <optional>
#include <string>

#include "pc/text/cp437.h"
#include "tools/console_font/font_error.h"

namespace console_font {
namespace {

// Formats a byte with its code point for the refusal message, so 0x41 gives "byte 0x41 (U+0041)".
std::string Describe(std::uint8_t byte) {
  char text[40];
  std::snprintf(text, sizeof text, "byte 0x%02X (U+%04X)", byte,
                static_cast<unsigned>(pc::Cp437ToUnicode(byte)));
  return text;
}

}  // namespace

Cp437Font BuildCp437Font(const PsfFont& console, std::span<const DrawnGlyph> drawn) {
  // This comes before any glyph is copied because the loop below takes a single byte per scan
  // line, which holds a whole row only when glyphs are 8 dots wide.
  if (console.width != pc::kGlyphWidth || console.height != pc::kGlyphHeight) {
    throw FontError("the console font's glyphs are " + std::to_string(console.width) + " x " +
                    std::to_string(console.height) + " dots, not 8 x 16");
  }
  Cp437Font font;
  std::array<bool, pc::kFontGlyphs> done{};
  // Drawn glyphs go in first and are marked done, so the console font is never asked for those
  // bytes and may lack them. If a byte is drawn twice, the later entry wins.
  for (const DrawnGlyph& glyph : drawn) {
    for (int row = 0; row < pc::kGlyphHeight; ++row) {
      font.glyphs[glyph.character * pc::kGlyphHeight + row] =
          glyph.rows[static_cast<std::size_t>(row)];
    }
    font.origins[glyph.character] = GlyphOrigin::kDrawn;
    done[glyph.character] = true;
  }
  for (int byte = 0; byte < pc::kFontGlyphs; ++byte) {
    if (done[static_cast<std::size_t>(byte)]) continue;
    const auto character = static_cast<std::uint8_t>(byte);
    const std::optional<int> glyph = console.GlyphOf(pc::Cp437ToUnicode(character));
    if (!glyph) throw FontError("the console font has no glyph for " + Describe(character));
    for (int row = 0; row < pc::kGlyphHeight; ++row) {
      // Glyphs lie 16 bytes apart in byte order: row 3 of byte 0x41 (65) lands at 65 * 16 + 3 =
      // 1043.
      font.glyphs[byte * pc::kGlyphHeight + row] = console.Row(*glyph, row)[0];
    }
    font.origins[static_cast<std::size_t>(byte)] = GlyphOrigin::kConsoleFont;
  }
  return font;
}

}  // namespace console_font
