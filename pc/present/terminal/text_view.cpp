// The rows a terminal shows of the text screen; see text_view.h.
#include "pc/present/terminal/text_view.h"

#include "pc/present/terminal/cell_grid.h"

namespace pc {
namespace {

// A row that shows nothing: only blanks, or glyphs in their own background colour, all on black.
bool RowIsEmpty(const TextScreen& screen, int row) {
  for (int column = 1; column <= kTextColumns; ++column) {
    const int cell = CellIndex(column, row);
    const std::uint8_t attribute = CellAttribute(screen, cell);
    if ((attribute & 0x70) != 0) return false;
    if (!IsBlankCharacter(CellCharacter(screen, cell)) && (attribute & 0x0F) != 0) return false;
  }
  return true;
}

}  // namespace

TextView ChooseTextView(const TextScreen& screen, int terminal_rows) {
  if (terminal_rows >= kTextRows) return {};
  const bool hide_bottom = screen.cursor_row == 1 ||
                           (screen.cursor_row != kTextRows && !RowIsEmpty(screen, 1) &&
                            RowIsEmpty(screen, kTextRows));
  return {hide_bottom ? 0 : 1, kLeastTextRows};
}

}  // namespace pc
