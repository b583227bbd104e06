// Moving a row's cells sideways in the terminal itself. The generator's animations slide rectangles
// of cells a column at a time, and re-sending a slid row costs a colour and a glyph for nearly
// every cell; a terminal that has DCH (delete characters, CSI n P) and ICH (insert characters, CSI
// n @) moves them for a few bytes.
//
// A shift moves the cells of one span of a row by a few columns and leaves every other cell of the
// row as it was, also on a terminal wider than the grid: a move to the left is a DCH at the span's
// first column (the rest of the row comes left) and an ICH where the span's last cells now stand
// (the rest goes back); a move to the right is a DCH at the span's last cells and an ICH at its
// first column. The cells the terminal blanks inside the span must then be sent.
//
// A terminal moves the pixels of the cells it shifts, and with them the edges that glyphs drawn
// past their cells (shades, box drawing, blocks) left on their neighbours. Where such a glyph
// stands at a place the row is cut or closed up, the cells there are marked unknown, so that they
// are drawn again with the run of such glyphs around them
// (pc/present/terminal/cell_grid_presenter.h).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pc/present/terminal/cell_looks.h"

namespace pc {

// A cell whose look and pixels are not known: one that came in from beyond the grid, or one
// beside a cut whose pixels may hold another glyph's edges. Matches no look.
inline constexpr CellLook kUnknownLook{0xDB, 0xFFFFFFFD, 0xFFFFFFFD};
// A blank the terminal inserted, in a colour not known: its pixels hold nothing. Matches no look.
inline constexpr CellLook kBlankedLook{0, 0xFFFFFFFD, 0xFFFFFFFD};

// Whether the look's glyph is, or may be, drawn past its cell.
constexpr bool DrawnPastItsCell(const CellLook& look) {
  return look == kUnknownLook || ReachesCellEdges(look.character);
}

struct RowShift {
  int first = 0;  // the span of the row whose cells move, 0-based columns
  int last = -1;
  int count = 0;  // columns moved: positive to the right, negative to the left, 0 for no shift

  // The column of the terminal's cursor for the DCH, and for the ICH that follows it.
  int DeleteColumn() const { return count < 0 ? first : last + 1 - count; }
  int InsertColumn() const { return count < 0 ? last + 1 + count : first; }
  int Columns() const { return count < 0 ? -count : count; }

  friend bool operator==(const RowShift&, const RowShift&) = default;
};

// Finds the shift of at most max_count columns that leaves the fewest cells of shown differing
// from next (counting the cells the terminal blanks), when it leaves at least min_saving fewer
// than no shift does; otherwise no shift. shown and next are one row, of the same length. Keeps
// its working space from row to row, as it runs for every changed row of every frame.
class RowShiftFinder {
 public:
  RowShift Find(std::span<const CellLook> shown, std::span<const CellLook> next, int max_count,
                int min_saving);

 private:
  std::vector<std::uint64_t> shown_keys_;
  std::vector<std::uint64_t> next_keys_;
  std::vector<int> unchanged_before_;  // how many of the cells left of each column are unchanged
};

enum class ShiftSeams {
  kIgnored,  // the cells' pixels do not matter, only their looks
  kMarked,   // cells beside a cut where an edge glyph stands become kUnknownLook
};

// What the row shows after the shift: its span's cells moved, the inserted blanks kBlankedLook.
void ApplyRowShift(const RowShift& shift, std::span<CellLook> shown, ShiftSeams seams);

}  // namespace pc
