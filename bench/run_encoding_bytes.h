// The anchor that the terminal presenters' bytes are held to: an encoding that sends each run of
// same-coloured changed cells in a row with one cursor move, where the cursor is not there
// already, one 24-bit colour change of what differs from the last run's colours, and the run's
// glyphs in UTF-8. Header-only, for the benchmarks.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "pc/present/terminal/cell_grid.h"
#include "pc/text/cp437.h"

namespace bench_support {

inline std::string ColourCode(bool foreground, pc::Rgb colour) {
  return std::string(foreground ? "38;2;" : "48;2;") + std::to_string(colour.r) + ";" +
         std::to_string(colour.g) + ";" + std::to_string(colour.b);
}

// The bytes of that encoding for one frame against the last.
inline std::size_t RunEncodingBytes(const pc::CellGrid& last, const pc::CellGrid& grid) {
  std::size_t bytes = 0;
  std::string glyph;
  std::optional<pc::Rgb> pen_fg;
  std::optional<pc::Rgb> pen_bg;
  for (int row = 0; row < grid.rows; ++row) {
    int cursor = -1;  // the column the terminal's cursor stands at in this row, if known
    for (int column = 0; column < grid.columns;) {
      const pc::GridCell& cell = grid.At(column, row);
      if (cell == last.At(column, row)) {
        ++column;
        continue;
      }
      if (column != cursor) {
        bytes += ("\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H")
                     .size();
      }
      std::string colours;
      if (pen_fg != cell.fg) colours = ColourCode(true, cell.fg);
      if (pen_bg != cell.bg) colours += (colours.empty() ? "" : ";") + ColourCode(false, cell.bg);
      if (!colours.empty()) bytes += ("\x1b[" + colours + "m").size();
      pen_fg = cell.fg;
      pen_bg = cell.bg;
      for (; column < grid.columns; ++column) {
        const pc::GridCell& next = grid.At(column, row);
        if (next == last.At(column, row) || next.fg != cell.fg || next.bg != cell.bg) break;
        glyph.clear();
        pc::AppendUtf8(glyph, pc::Cp437ToUnicode(next.character));
        bytes += glyph.size();
      }
      cursor = column;
    }
  }
  return bytes;
}

}  // namespace bench_support
