// Crunched screens: the run-length byte stream in which the generator keeps its full-screen
// backdrops, and UncrunchScreen, which draws one straight into the text buffer's cells.
//
// Each byte is a character or a command:
//   0x00-0x0F  foreground := byte (background and blink kept)
//   0x10-0x17  background := byte - 0x10 (foreground and blink kept)
//   0x18       next row: the row start moves 80 cells on, and writing continues there
//   0x19 n     n + 1 spaces
//   0x1A n ch  n + 1 copies of ch (any byte, so also the glyphs below 0x20)
//   0x1B       blink toggled
//   0x1C-0x1F  nothing
//   0x20-0xFF  the character itself
// Characters and runs take the current attribute, which starts at 0 (black on black) in every
// call. They advance only the write position, so a row given more than 80 cells runs on into the
// next one; only 0x18 moves the row start.
#pragma once

#include <cstdint>
#include <span>

#include "pc/text/text_screen.h"

// Decodes the first length bytes of source (no more than source holds) into screen, starting at
// destination_cell (0..1999, the row start of the first row). Cells the stream does not reach
// keep what they held. A command whose operands lie past the end of the bytes is not carried
// out, and cells past the screen's last cell are not written. It does not touch the console's
// cursor or current colour.
void UncrunchScreen(std::span<const std::uint8_t> source, pc::TextCells& screen,
                    int destination_cell, std::uint16_t length);
