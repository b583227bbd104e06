// Text screen -> cell grid; see text_presenter.h.
#include "pc/text/text_presenter.h"

#include "pc/text/text_palette.h"

namespace pc {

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
  return {hidden ? std::uint8_t{' '} : character, TextColour(attribute & 0x0F),
          TextColour((attribute >> 4) & 0x07)};
}

TextPresenter::TextPresenter(const TerminalCaps& caps)
    : presenter_(caps, EdgeGlyphRows::kWholeRows) {}

void TextPresenter::Render(const TextScreen& screen, bool blink_visible, TextView view,
                           std::string& out) {
  if (grid_.rows != view.rows) grid_ = CellGrid(kTextColumns, view.rows);
  const int first_cell = view.first_row * kTextColumns;
  for (int cell = 0; cell < kTextColumns * view.rows; ++cell) {
    grid_.cells[cell] = TextCellLook(CellCharacter(screen, first_cell + cell),
                                     CellAttribute(screen, first_cell + cell), blink_visible);
  }
  const int cursor_row = screen.cursor_row - 1 - view.first_row;
  const bool cursor_in_view = cursor_row >= 0 && cursor_row < view.rows;
  const GridCursor cursor{screen.cursor_column - 1, cursor_row,
                          CursorShown(screen) && cursor_in_view};
  presenter_.Render(grid_, cursor, out);
}

}  // namespace pc
