// The round trip of an art screen through the cruncher and UncrunchScreen, shared by the
// cruncher's tests and the .ans fuzzer: decoding the crunched stream must show every cell of the
// art, where a cell the stream leaves out must be one that looks like a cleared screen.
#pragma once

#include <cstdint>
#include <span>

#include "generator/screens/uncrunch_screen.h"
#include "tools/ansi_crunch/art_cells.h"

namespace crunch_round_trip {

// Marks the cells the stream does not reach: the art never blinks, so no decoded cell has it.
inline constexpr std::uint8_t kUnreached = 0xFF;

// The first cell that the decoded stream does not show as the art has it, or -1 when all match.
inline int FirstCellNotRestored(const ansi_crunch::ArtCells& art,
                                std::span<const std::uint8_t> crunched) {
  pc::TextCells screen;
  screen.fill(kUnreached);
  UncrunchScreen(crunched, screen, 0, static_cast<std::uint16_t>(crunched.size()));
  for (int cell = 0; cell < pc::kTextCellCount; ++cell) {
    const ansi_crunch::ArtCell& expected = art[cell];
    const bool reached = screen[2 * cell + 1] != kUnreached;
    const bool restored = reached ? expected.written && screen[2 * cell] == expected.character &&
                                        screen[2 * cell + 1] == expected.attribute
                                  : ansi_crunch::ShowsAsBlank(expected);
    if (!restored) return cell;
  }
  return -1;
}

}  // namespace crunch_round_trip
