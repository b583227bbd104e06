// The reader of the generator's screen art: an .ans file (CP437 bytes, SGR colours, 25 rows ended
// by CR LF, byte 0x1A and a SAUCE record) becomes the 2,000 cells it draws. Anything outside that
// format is refused with the row and column where it stands, so an artist can find it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tools/ansi_crunch/art_cells.h"

namespace ansi_crunch {

struct ArtError {
  int row = 0;     // 1-based row of the art where the fault stands
  int column = 0;  // 1-based column: the cell the offending byte would have filled
  std::string message;
};

struct ParsedArt {
  ArtCells cells{};  // meaningful only when there is no error
  std::optional<ArtError> error;
};

// Reads a whole .ans file. The format accepted, and nothing else:
// - bytes below 0x20 other than CR, LF, ESC and 0x1A are glyphs like any other byte;
// - every row, at most 80 cells, is ended by CR LF; exactly 25 rows (a CR LF right after the 80th
//   cell ends that row; no empty row follows);
// - colours by SGR, ESC [ params m, with params 0 (light grey on black), 1 (bright), 22 (normal),
//   30-37, 39, 40-47, 49; an empty param counts as 0; blink (5) and every other sequence refused;
// - byte 0x1A ends the art; the file's last 128 bytes are a SAUCE record ("SAUCE00") giving the
//   width 80. Bytes between the two (a SAUCE comment block) are ignored.
ParsedArt ParseAnsiArt(std::span<const std::uint8_t> file);

// "file:row:column: message", the form compilers use, so editors and build logs can jump there.
std::string FormatArtError(std::string_view file_name, const ArtError& error);

}  // namespace ansi_crunch
