// What each of the 256 CP437 bytes of a cell is sent as, in each character set a terminal may
// read: its Unicode glyph in UTF-8; the byte itself to a CP437 terminal, except the bytes such a
// terminal acts on instead of showing, which go as a look-alike; in another 8-bit set the same
// glyph where that set has it, and otherwise the nearest printable ASCII. Whatever the set, no
// cell is ever sent as a control character (C0, DEL or C1), so nothing in a cell can move the
// cursor or start an escape sequence.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "pc/present/terminal/terminal_capabilities.h"

namespace pc {

struct GlyphBytes {
  std::array<char, 3> bytes{};
  std::uint8_t length = 0;

  std::string_view View() const { return {bytes.data(), length}; }
};

using GlyphTable = std::array<GlyphBytes, 256>;

// The table for a character set; codeset names the 8-bit set for Charset::kEightBit (an unknown
// name is taken as ASCII).
GlyphTable MakeGlyphTable(Charset charset, std::string_view codeset = {});

// The printable ASCII character that looks most like a CP437 byte's glyph: letters without their
// accents, box drawing as + - | =, shades and blocks as . : # " _ |, arrows as ^ v < >.
char AsciiLookAlike(std::uint8_t byte);

// The byte a CP437 terminal is sent for a cell's byte: the byte itself, or for the ones it acts
// on (0, 7, 8, 9, 10, 12, 13, 27, 127) another byte that looks like it.
std::uint8_t Cp437Shown(std::uint8_t byte);

}  // namespace pc
