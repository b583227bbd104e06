// Text screen -> cell grid; see text_presenter.h.
#include "pc/present/terminal/text_presenter.h"

#include <cstring>

namespace pc {

// Draws the text screen by keeping a grid of cell looks in step with it and handing that grid to
// the cell grid presenter. Render has UpdateGrid compare the screen with the bytes of the last
// frame and remake only the cells that differ, then calls the presenter if a cell or the cursor
// changed. Invalidate must reach both the presenter and the grid's own record, or an unchanged
// screen would be skipped here.
TextPresenter::TextPresenter(const TerminalCaps& caps)
    : presenter_(caps, EdgeGlyphs::kSpansWhole) {}

void TextPresenter::Invalidate() {
  presenter_.Invalidate();
  grid_valid_ = false;
}

void TextPresenter::Render(const TextScreen& screen, bool blink_visible, TextView view,
                           std::string& out) {
  const bool changed = UpdateGrid(screen, blink_visible, view);
  // The screen counts rows from 1, the view from 0: with first_row 1, cursor row 25 becomes 23,
  // the last of 24, and row 1 becomes -1, out of view.
  const int cursor_row = screen.cursor_row - 1 - view.first_row;
  const bool cursor_in_view = cursor_row >= 0 && cursor_row < view.rows;
  const GridCursor cursor{screen.cursor_column - 1, cursor_row,
                          CursorShown(screen) && cursor_in_view};
  const bool cursor_moved = cursor.column != cursor_.column || cursor.row != cursor_.row ||
                            cursor.visible != cursor_.visible;
  cursor_ = cursor;
  // The grid presenter would send nothing for the frame it sent last.
  if (!changed && !cursor_moved) return;
  presenter_.Render(grid_, cursor, out);
}

bool TextPresenter::UpdateGrid(const TextScreen& screen, bool blink_visible, TextView view) {
  const bool whole = !grid_valid_ || grid_.rows != view.rows || view != view_;
  if (grid_.rows != view.rows) grid_ = CellGrid(kTextColumns, view.rows);
  const bool blink_toggled = blink_visible != blink_visible_;
  constexpr std::size_t kRowBytes = 2 * kTextColumns;
  bool changed = whole;
  for (int row = 0; row < view.rows; ++row) {
    // Counts cells in the full screen, while the grid counts from the top of the view: with
    // first_row 1, grid row 0 reads from cell 80, byte 160.
    const int first_cell = (view.first_row + row) * kTextColumns;
    const std::uint8_t* now = &screen.cells[2 * first_cell];
    std::uint8_t* before = &cells_[2 * first_cell];
    // A blink toggle changes looks without changing bytes, so equal rows must then still be
    // searched for blinking cells.
    if (!whole && !blink_toggled && std::memcmp(now, before, kRowBytes) == 0) continue;
    for (int column = 0; column < kTextColumns; ++column) {
      const std::uint8_t character = now[2 * column];
      const std::uint8_t attribute = now[2 * column + 1];
      const bool same = character == before[2 * column] && attribute == before[2 * column + 1] &&
                        !(blink_toggled && (attribute & kAttributeBlink) != 0);
      if (!whole && same) continue;
      grid_.cells[row * kTextColumns + column] = TextCellLook(character, attribute, blink_visible);
      changed = true;
    }
    // Only after the column loop, which still compares against the old bytes.
    std::memcpy(before, now, kRowBytes);
  }
  blink_visible_ = blink_visible;
  view_ = view;
  grid_valid_ = true;
  return changed;
}

}  // namespace pc
