// A grid of coloured character cells, as the terminal presenters draw it: each cell a CP437 byte
// in a foreground and a background colour. The text screen and the VGA page in half blocks are
// both turned into one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/rgb.h"

namespace pc {

struct GridCell {
  std::uint8_t character = ' ';  // CP437
  Rgb fg;
  Rgb bg;
  friend constexpr bool operator==(const GridCell&, const GridCell&) = default;
};

struct CellGrid {
  CellGrid() = default;
  CellGrid(int column_count, int row_count, GridCell fill = {})
      : columns(column_count),
        rows(row_count),
        cells(static_cast<std::size_t>(column_count * row_count), fill) {}
  GridCell& At(int column, int row) { return cells[row * columns + column]; }
  const GridCell& At(int column, int row) const { return cells[row * columns + column]; }

  int columns = 0;
  int rows = 0;
  std::vector<GridCell> cells;  // row by row, columns * rows
};

// CP437 bytes the presenters treat apart from the others.
inline constexpr std::uint8_t kNoBreakSpace = 0xFF;
inline constexpr std::uint8_t kFullBlock = 0xDB;
inline constexpr std::uint8_t kLowerHalfBlock = 0xDC;
inline constexpr std::uint8_t kUpperHalfBlock = 0xDF;

// Shades, box drawing and blocks: glyphs that fill their cell to its edges, and that many fonts
// draw a little past them, over their neighbours.
constexpr bool ReachesCellEdges(std::uint8_t character) {
  return character >= 0xB0 && character <= 0xDF;
}

// Byte 0, the space and the no-break space show nothing but their background.
constexpr bool IsBlankCharacter(std::uint8_t character) {
  return character == 0 || character == ' ' || character == kNoBreakSpace;
}

}  // namespace pc
