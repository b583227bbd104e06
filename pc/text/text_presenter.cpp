// Text screen -> cell grid; see text_presenter.h.
#include "pc/text/text_presenter.h"

#include <array>

#include "pc/cp437.h"

namespace pc {
namespace {

// The VGA's default text palette: levels 00, AA, 55 + AA and 55; brown has half green.
constexpr std::array<Rgb, 16> kTextPalette = {{
    {0x00, 0x00, 0x00},  // 0 black
    {0x00, 0x00, 0xAA},  // 1 blue
    {0x00, 0xAA, 0x00},  // 2 green
    {0x00, 0xAA, 0xAA},  // 3 cyan
    {0xAA, 0x00, 0x00},  // 4 red
    {0xAA, 0x00, 0xAA},  // 5 magenta
    {0xAA, 0x55, 0x00},  // 6 brown
    {0xAA, 0xAA, 0xAA},  // 7 light grey
    {0x55, 0x55, 0x55},  // 8 dark grey
    {0x55, 0x55, 0xFF},  // 9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
}};

}  // namespace

bool BlinkVisible(Micros now) { return (now / kBlinkToggleMicros) % 2 == 0; }

Micros NextBlinkToggleMicros(Micros now) {
  return (now / kBlinkToggleMicros + 1) * kBlinkToggleMicros;
}

bool ScreenHasBlinkingCells(const TextScreen& screen) {
  for (int cell = 0; cell < kTextCellCount; ++cell) {
    if (CellAttribute(screen, cell) & kAttributeBlink) return true;
  }
  return false;
}

Rgb TextColour(int colour) { return kTextPalette[colour & 0x0F]; }

GridCell TextCellLook(std::uint8_t character, std::uint8_t attribute, bool blink_visible) {
  const bool hidden = (attribute & kAttributeBlink) != 0 && !blink_visible;
  return {hidden ? U' ' : Cp437ToUnicode(character), TextColour(attribute & 0x0F),
          TextColour((attribute >> 4) & 0x07)};
}

TextPresenter::TextPresenter(TerminalColourCaps caps) : presenter_(caps) {}

void TextPresenter::Render(const TextScreen& screen, bool blink_visible, std::string& out) {
  for (int cell = 0; cell < kTextCellCount; ++cell) {
    grid_.cells[cell] =
        TextCellLook(CellCharacter(screen, cell), CellAttribute(screen, cell), blink_visible);
  }
  const GridCursor cursor{screen.cursor_column - 1, screen.cursor_row - 1, CursorShown(screen)};
  presenter_.Render(grid_, cursor, out);
}

}  // namespace pc
