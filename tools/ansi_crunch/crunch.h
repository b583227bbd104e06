// The cruncher: turns the cells of a screen into a crunched screen, the run-length byte stream
// that UncrunchScreen draws straight into the text buffer.
//
// Format: 0x00-0x0F set the foreground, 0x10-0x17 the background, 0x18 starts the next row,
// 0x19 n draws n + 1 spaces, 0x1A n ch draws n + 1 copies of ch, 0x20-0xFF draw themselves.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/ansi_crunch/art_cells.h"

namespace ansi_crunch {

// The stream for the cells, in the form every stored screen has:
// - it begins with a foreground and a background command (the first drawn cell's colours);
// - each of the 25 rows is ended by 0x18, and no row receives more than 80 cells;
// - the blanks at a row's end that look like a cleared screen (ShowsAsBlank) are left out;
// - a colour command only where the attribute changes, and only for the half that changes;
// - runs of four or more equal cells (character and attribute) as 0x1A runs, three or more
//   spaces as 0x19 runs, shorter repeats as plain characters;
// - a character below 0x20 cannot stand as itself: it is a 0x1A run, of one cell when alone;
// - no blink command: the attributes carry no blink bit.
// Decoding the stream over a cleared screen shows exactly the cells.
std::vector<std::uint8_t> CrunchScreen(const ArtCells& cells);

}  // namespace ansi_crunch
