// How a cell will look in a terminal, in the terminal's own terms: the byte whose glyph it shows
// and its colours as the codes that terminal is sent (24-bit values, palette indices, or bold and
// reverse video where there is no colour). Two cells that will look the same get the same look,
// so the presenter compares looks, not cells.
//
// Glyphs that fonts draw past their cell are avoided where something else looks the same: a full
// block is a blank in its colour, and so is any glyph whose colours come out alike (a half block
// of one colour, say). A blank never overdraws its neighbours, so no font leaves slivers of it.
//
// Without colour: a cell is lit (reverse video) where its background is light, a block where its
// colour is, a half block in the half whose colour is; text is bold where its colour is a bright
// one. Fields on a light background stay one lit area, and a bright answer or marker in them
// still stands out.
#pragma once

#include <cstdint>
#include <memory>

#include "pc/present/terminal/cell_grid.h"
#include "pc/present/terminal/nearest_colour.h"
#include "pc/present/terminal/terminal_capabilities.h"

namespace pc {


// A colour a look does not show: the foreground of a blank, the background of a full block.
inline constexpr std::uint32_t kAnyColour = 0xFFFFFFFE;

struct CellLook {
  std::uint8_t character = ' ';  // CP437; every blank is ' '
  std::uint32_t fg = kAnyColour;
  std::uint32_t bg = kAnyColour;

  friend constexpr bool operator==(const CellLook&, const CellLook&) = default;
};

// Colour codes by depth. 24-bit: 0xRRGGBB. 256: the xterm index. 16: the PC colour number 0-15.
// 8: the PC colour number, 8-15 drawn bold, as foreground; 0-7 as background, a bright colour as
// its plain twin. None: 1 for bold as foreground, 1 for reverse video as background.
class CellLooks {
 public:
  explicit CellLooks(ColourDepth depth);

  CellLook Look(const GridCell& cell);

 private:
  std::uint32_t Foreground(Rgb colour);
  std::uint32_t Background(Rgb colour);
  static CellLook MonochromeLook(const GridCell& cell);

  ColourDepth depth_;
  std::unique_ptr<NearestColour> palette_;  // the colours the terminal has, but for 24-bit
};

}  // namespace pc
