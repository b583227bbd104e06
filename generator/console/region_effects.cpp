// The cell effects; see region_effects.h. Cells are copied one by one in the screen buffer, with
// no buffer in between; the 1 ms pauses are the only pacing.
#include "generator/console/region_effects.h"

#include <array>

#include "generator/app/application.h"
#include "generator/console/console.h"

namespace {

// A dark and a bright shade of one colour on black, as whole attribute bytes.
struct ColourPair {
  std::uint8_t dark;
  std::uint8_t bright;
};

constexpr std::array<ColourPair, 4> kColourPairs = {{
    {0x01, 0x09},  // blue, light blue
    {0x04, 0x0C},  // red, light red
    {0x05, 0x0D},  // magenta, light magenta
    {0x07, 0x0F},  // light grey, white
}};

constexpr int kSwapFirstCell = 560;     // row 8
constexpr int kRecolourFirstCell = 80;  // row 2

int Cell(int column, int row) { return row * pc::kTextColumns + column; }

// Every attribute from first_cell on that equals one of a pair's values becomes the other's.
void ReplaceAttributes(int first_cell, ColourPair from, ColourPair to) {
  pc::TextCells& cells = ScreenCells();
  for (int cell = first_cell; cell < pc::kTextCellCount; ++cell) {
    std::uint8_t& attribute = cells[2 * cell + 1];
    if (attribute == from.dark) {
      attribute = to.dark;
    } else if (attribute == from.bright) {
      attribute = to.bright;
    }
  }
}

}  // namespace

void CopyCell(int from, int to) {
  pc::TextCells& cells = ScreenCells();
  cells[2 * to] = cells[2 * from];
  cells[2 * to + 1] = cells[2 * from + 1];
}

void PaceColumn(int column) {
  if (column % Application.DelayDivisor == 0) Pause(1);
}

void ShiftCellsRight(std::uint8_t first_column, std::uint8_t first_row, std::uint8_t last_column,
                     std::uint8_t last_row) {
  for (int x = last_column; x >= first_column; --x) {
    for (int y = first_row; y <= last_row; ++y) CopyCell(Cell(x, y), Cell(x + 1, y));
    PaceColumn(x);
  }
}

void ShiftCellsLeft(std::uint8_t first_column, std::uint8_t first_row, std::uint8_t last_column,
                    std::uint8_t last_row) {
  for (int x = first_column; x <= last_column; ++x) {
    for (int y = first_row; y <= last_row; ++y) CopyCell(Cell(x, y), Cell(x - 1, y));
    PaceColumn(x);
  }
}

void SwapShades(std::uint8_t cycle) {
  if (cycle >= 3 * kColourPairs.size()) return;
  const ColourPair pair = kColourPairs[cycle / 3];
  ReplaceAttributes(kSwapFirstCell, pair, {pair.bright, pair.dark});
}

void NextColourPair(std::uint8_t cycle) {
  if (cycle == 0 || cycle % 3 != 0 || cycle > 3 * kColourPairs.size()) return;
  const std::size_t next = cycle / 3;
  ReplaceAttributes(kRecolourFirstCell, kColourPairs[next - 1], kColourPairs[next % 4]);
}
