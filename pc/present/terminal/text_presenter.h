// The 80 x 25 text screen in a terminal: each cell's CP437 byte as its glyph in the terminal's
// character set, its attribute as the 16 VGA colours (exactly, or the nearest the terminal has),
// blinking cells shown in the phase of the VGA's character blink, and the hardware cursor where the
// emulated one is. A terminal of 24 rows shows 24 of the 25 (pc/present/terminal/text_view.h).
// Drawing is the cell grid presenter's.
#pragma once

#include <string>

#include "pc/present/terminal/cell_grid_presenter.h"
#include "pc/present/terminal/text_view.h"
#include "pc/text/text_blink.h"
#include "pc/text/text_palette.h"
#include "pc/text/text_screen.h"

namespace pc {

// How one cell looks: its byte in its colours; a blinking cell shows only its background while
// the blink is off.
inline GridCell TextCellLook(std::uint8_t character, std::uint8_t attribute, bool blink_visible) {
  const bool hidden = (attribute & kAttributeBlink) != 0 && !blink_visible;
  return {hidden ? std::uint8_t{' '} : character, TextColour(attribute & 0x0F),
          TextColour((attribute >> 4) & 0x07)};
}

class TextPresenter {
 public:
  explicit TextPresenter(const TerminalCaps& caps);

  // Appends what brings the terminal from the last frame to these rows of the screen, in this
  // blink phase. A cursor on a row not shown is hidden. Only the cells whose byte, attribute or
  // blink phase changed since the last frame are made into the grid again; a frame that changes
  // no cell and leaves the cursor where it was appends nothing without comparing the grid.
  void Render(const TextScreen& screen, bool blink_visible, TextView view, std::string& out);

  // The next frame is drawn whole (see CellGridPresenter::Invalidate).
  void Invalidate();

 private:
  // Brings the grid to the screen's rows in view; returns whether any cell changed.
  bool UpdateGrid(const TextScreen& screen, bool blink_visible, TextView view);

  CellGridPresenter presenter_;
  CellGrid grid_;
  // What the grid was last made from (of cells_, the rows in view_); grid_valid_ is false before
  // the first frame and after Invalidate.
  bool grid_valid_ = false;
  TextCells cells_{};
  bool blink_visible_ = true;
  TextView view_;
  GridCursor cursor_;
};

}  // namespace pc
