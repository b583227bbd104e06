// The cells of one 80 x 25 ANSI-art screen as the parser reads them: each cell's CP437 character,
// its text attribute and whether the art reached it at all. The cruncher encodes these cells.
#pragma once

#include <array>
#include <cstdint>

#include "pc/text/text_screen.h"

namespace ansi_crunch {

struct ArtCell {
  std::uint8_t character = 0;
  std::uint8_t attribute = 0;  // foreground bits 0-3, background bits 4-6; never blink
  bool written = false;        // false: no byte of the art reached this cell

  friend bool operator==(const ArtCell&, const ArtCell&) = default;
};

// Row-major, cell n at (row n / 80, column n % 80). In every row the written cells come first.
using ArtCells = std::array<ArtCell, pc::kTextCellCount>;

// True for a cell that looks the same as a cleared screen and so needs no byte at a row's end:
// a cell the art did not reach, or a space on a black background (its foreground is invisible).
constexpr bool ShowsAsBlank(const ArtCell& cell) {
  return !cell.written || (cell.character == ' ' && (cell.attribute & 0x70) == 0);
}

}  // namespace ansi_crunch
