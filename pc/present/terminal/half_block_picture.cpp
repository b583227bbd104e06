// Page -> averaged half-block cells; see half_block_picture.h.
#include "pc/present/terminal/half_block_picture.h"

#include <algorithm>

#include "pc/vga/dac_colours.h"

namespace pc {

// Shrinks the VGA page to the terminal's size and packs each pair of shown rows into one row of
// half-block cells. Resize has to come before Render: it fits the layout, works out which page
// pixels each shown pixel covers, and sizes the buffers that Render then refills from each frame.
// An 80 by 25 terminal gives a width of min(80, 66, 320) = 66, a height of 50, and 7 empty columns
// on the left.
HalfBlockLayout FitHalfBlockPicture(int terminal_columns, int terminal_rows) {
  HalfBlockLayout layout;
  layout.columns = std::max(terminal_columns, 0);
  layout.rows = std::max(terminal_rows, 0);
  layout.width = std::min({layout.columns, layout.rows * 2 * 4 / 3, kVgaWidth});
  layout.height = std::min(layout.rows * 2, (layout.width * 3 + 2) / 4);
  if (layout.width == 0 || layout.height == 0) layout.width = layout.height = 0;
  layout.cell_rows = (layout.height + 1) / 2;
  layout.left = (layout.columns - layout.width) / 2;
  layout.top = (layout.rows - layout.cell_rows) / 2;
  return layout;
}

// Shown pixel i covers page pixels [i * page / shown, (i + 1) * page / shown), at least one.
std::vector<HalfBlockPicture::Span> HalfBlockPicture::Spans(int shown, int page) {
  std::vector<Span> spans;
  for (int i = 0; i < shown; ++i) {
    const int begin = i * page / shown;
    // Where the picture has more rows than the page, neighbours share a page row: with 240 shown
    // of 200, rows 0 and 1 both get [0, 1). Without the max, row 0 would cover nothing and Render
    // would divide by zero.
    spans.push_back({begin, std::max(begin + 1, (i + 1) * page / shown)});
  }
  return spans;
}

void HalfBlockPicture::Resize(int terminal_columns, int terminal_rows) {
  layout_ = FitHalfBlockPicture(terminal_columns, terminal_rows);
  columns_ = Spans(layout_.width, kVgaWidth);
  rows_ = Spans(layout_.height, kVgaHeight);
  pixels_.assign(static_cast<std::size_t>(layout_.width * layout_.cell_rows * 2), Rgb{});
  grid_ = CellGrid(layout_.columns, layout_.rows);
}

const CellGrid& HalfBlockPicture::Render(const VgaState& vga) {
  const std::array<Rgb, 256> colours = DacColours(vga.dac);
  Rgb* shown = pixels_.data();
  for (const Span& row : rows_) {
    for (const Span& column : columns_) {
      unsigned r = 0, g = 0, b = 0;
      for (int y = row.begin; y < row.end; ++y) {
        const std::uint8_t* page = &vga.frame[y * kVgaWidth];
        for (int x = column.begin; x < column.end; ++x) {
          const Rgb& c = colours[page[x]];
          r += c.r;
          g += c.g;
          b += c.b;
        }
      }
      // Adding half the count before dividing rounds to nearest: a sum of 5 over 2 pixels gives 3,
      // not 2.
      const unsigned count =
          static_cast<unsigned>((row.end - row.begin) * (column.end - column.begin));
      *shown++ = {static_cast<std::uint8_t>((r + count / 2) / count),
                  static_cast<std::uint8_t>((g + count / 2) / count),
                  static_cast<std::uint8_t>((b + count / 2) / count)};
    }
  }
  // An odd last row leaves the lower half of the bottom cells black, as pixels_ was made.
  for (int row = 0; row < layout_.cell_rows; ++row) {
    const Rgb* upper = &pixels_[static_cast<std::size_t>(2 * row * layout_.width)];
    const Rgb* lower = upper + layout_.width;
    for (int column = 0; column < layout_.width; ++column) {
      grid_.At(layout_.left + column, layout_.top + row) = {kUpperHalfBlock, upper[column],
                                                             lower[column]};
    }
  }
  // The caller gets the member itself, so the next Render or Resize changes what the reference
  // shows.
  return grid_;
}

}  // namespace pc
