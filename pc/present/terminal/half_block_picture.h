// The VGA page as terminal cells, for showing mode 13h in a terminal. Each cell shows two square
// pixels, one above the other, as the upper half block "▀" in the upper pixel's colour on the
// lower pixel's. The page is shown at 4:3, the monitor's shape, as large as the terminal allows
// (its cells taken as twice as tall as wide, at most one column per page column), centred on
// black. Each shown pixel is the average colour of the page pixels it covers, so a small picture
// keeps thin lines and single stars instead of dropping them.
#pragma once

#include <vector>

#include "pc/present/terminal/cell_grid.h"
#include "pc/vga/vga_state.h"

namespace pc {


// Where the picture lies in a terminal of the given size. Width and height count shown pixels:
// one per column, two per row.
struct HalfBlockLayout {
  int columns = 0;  // the terminal
  int rows = 0;
  int left = 0;  // first cell of the picture, 0-based
  int top = 0;
  int width = 0;
  int height = 0;
  int cell_rows = 0;  // rows the picture covers: height / 2, rounded up
};

HalfBlockLayout FitHalfBlockPicture(int terminal_columns, int terminal_rows);

class HalfBlockPicture {
 public:
  // Lays the picture out for a terminal of this size.
  void Resize(int terminal_columns, int terminal_rows);
  const HalfBlockLayout& Layout() const { return layout_; }

  // The page through its colour registers as a grid of the terminal's size.
  const CellGrid& Render(const VgaState& vga);

 private:
  struct Span {
    int begin;
    int end;
  };
  static std::vector<Span> Spans(int shown, int page);

  HalfBlockLayout layout_;
  std::vector<Span> columns_;  // page columns of each shown column
  std::vector<Span> rows_;     // page rows of each shown row
  std::vector<Rgb> pixels_;    // shown pixels, row by row
  CellGrid grid_;
};

}  // namespace pc
