// The 16 x 16 glyph sheet; see glyph_sheet.h.
#include "tools/console_font/glyph_sheet.h"

#include "pc/present/picture/text_mode_picture.h"
#include "pc/text/text_palette.h"

namespace console_font {

pc::ScreenImage GlyphSheet(const pc::TextFont& font) {
  constexpr std::uint8_t kBackground = 0;
  constexpr std::uint8_t kForeground = 1;
  pc::ScreenImage sheet;
  sheet.width = kSheetColumns * pc::kTextCellWidth;
  sheet.height = pc::kFontGlyphs / kSheetColumns * pc::kTextCellHeight;
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width * sheet.height), kBackground);
  // The pixels are indices into this two-entry palette, so kForeground is 1 here although the
  // colour it shows is text colour 7.
  sheet.colours = {pc::TextColour(0), pc::TextColour(7)};
  for (int byte = 0; byte < pc::kFontGlyphs; ++byte) {
    const int x = byte % kSheetColumns * pc::kTextCellWidth;
    const int y = byte / kSheetColumns * pc::kTextCellHeight;
    // The cell's top left dot is passed with the sheet's width as the step between scan lines.
    // Byte 65 is in column 1, row 4, so x = 9, y = 64 and the offset is 64 * 144 + 9 = 9225.
    pc::DrawTextCell(font, static_cast<std::uint8_t>(byte), kForeground, kBackground,
                     sheet.pixels.data() + y * sheet.width + x, sheet.width);
  }
  return sheet;
}

}  // namespace console_font
