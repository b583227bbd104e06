// Text screen -> cell grid; see text_presenter.h.
#include "pc/text/text_presenter.h"

#include <algorithm>

#include "pc/text/text_palette.h"

namespace pc {

// Turns the PC's character and attribute bytes into a grid of coloured cells and hands it, with
// the cursor, to presenter_ for output. Between calls Render keeps the grid, the bytes it was made
// from, the view and the blink phase, and so converts again only what may look different.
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

// A hidden character becomes a space but keeps its colours: 0x9E in the off phase is a blank on
// blue (1), with yellow (14) as its foreground.
GridCell TextCellLook(std::uint8_t character, std::uint8_t attribute, bool blink_visible) {
  const bool hidden = (attribute & kAttributeBlink) != 0 && !blink_visible;
  return {hidden ? std::uint8_t{' '} : character, TextColour(attribute & 0x0F),
          TextColour((attribute >> 4) & 0x07)};
}

TextPresenter::TextPresenter(const TerminalCaps& caps)
    : presenter_(caps, EdgeGlyphs::kSpansWhole) {}

void TextPresenter::Render(const TextScreen& screen, bool blink_visible, TextView view,
                           std::string& out) {
  // Only the rows whose bytes changed are looked at again, unless the view or the blink changed.
  const bool redo_all = grid_.rows != view.rows || view != last_view_ ||
                        blink_visible != last_blink_visible_;
  // The comparison above needs the old grid size, view and phase, so they are replaced only after
  // it.
  if (grid_.rows != view.rows) grid_ = CellGrid(kTextColumns, view.rows);
  last_view_ = view;
  last_blink_visible_ = blink_visible;
  constexpr std::size_t kRowBytes = 2 * kTextColumns;
  for (int row = 0; row < view.rows; ++row) {
    // Both buffers are indexed by screen row, not view row, so the view must lie within the 25
    // rows: first_row 5, row 2 starts at byte 7 * 160 = 1120.
    const std::size_t first_byte = static_cast<std::size_t>(view.first_row + row) * kRowBytes;
    const auto bytes = screen.cells.begin() + static_cast<std::ptrdiff_t>(first_byte);
    const auto last_bytes = last_cells_.begin() + static_cast<std::ptrdiff_t>(first_byte);
    if (!redo_all && std::equal(bytes, bytes + kRowBytes, last_bytes)) continue;
    std::copy(bytes, bytes + kRowBytes, last_bytes);
    for (int column = 0; column < kTextColumns; ++column) {
      grid_.At(column, row) = TextCellLook(bytes[2 * column], bytes[2 * column + 1], blink_visible);
    }
  }
  const int cursor_row = screen.cursor_row - 1 - view.first_row;
  const bool cursor_in_view = cursor_row >= 0 && cursor_row < view.rows;
  const GridCursor cursor{screen.cursor_column - 1, cursor_row,
                          CursorShown(screen) && cursor_in_view};
  // Runs even when no row changed, since the cursor may have moved.
  presenter_.Render(grid_, cursor, out);
}

}  // namespace pc
