// Draws a grid of coloured character cells (pc/present/terminal/cell_grid.h) in a terminal with as
// few bytes as it can: it remembers the last frame it sent and turns the next one into the
// difference only. Used for the text screen and for graphics drawn as block characters; it does no
// I/O itself, the host writes what it appends.
//
// Pipeline: the caller fills a CellGrid -> each cell becomes its look in the terminal's colours
// (pc/present/terminal/cell_looks.h) -> Render compares the looks with the last frame's -> for each
// cell that looks different it moves the terminal's cursor (by the shortest sequence, or by
// re-sending a few unchanged cells), sets colours only where they change
// (pc/present/terminal/sgr_pen.h) and sends the glyph in the terminal's character set
// (pc/present/terminal/terminal_glyphs.h) -> it ends by placing, showing or hiding the hardware
// cursor. For terminals other than PC-ANSI ones, a frame that changes more than a third of the
// cells is wrapped in synchronized output so the terminal shows it at once, and the cursor is
// shaped as the PC's underline.
//
// Where the terminal can move a row's cells (ICH and DCH), a row whose cells slid sideways is
// shifted there first (pc/present/terminal/row_shift.h) and only what still differs is sent.
//
// Fonts draw shades, box drawing and blocks a pixel or two past their cell, and a terminal
// repainting a row draws it whole, left to right, each glyph over its neighbours' edges. A cell
// drawn alone wipes the edges that its neighbours drew over it, and a blank drawn over such a glyph
// leaves the glyph's edges on its neighbours: stale pixels. So where it is asked to, the presenter
// sends a changed cell together with the run of such glyphs around it, out to two cells side by
// side that show and showed none, and the terminal draws that span as it would repaint it.
//
// The grid sits at the terminal's top-left. No cell is ever sent as a control character.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "pc/present/terminal/cell_grid.h"
#include "pc/present/terminal/cell_looks.h"
#include "pc/present/terminal/row_shift.h"
#include "pc/present/terminal/sgr_pen.h"
#include "pc/present/terminal/terminal_capabilities.h"
#include "pc/present/terminal/terminal_glyphs.h"

namespace pc {

// Where the hardware cursor goes after a frame: 0-based column and row within the grid.
struct GridCursor {
  int column = 0;
  int row = 0;
  bool visible = false;
};

// The bytes that leave a terminal usable whatever a frame left it in: synchronized output ended,
// colours reset, the terminal's own cursor shape and the cursor shown (only what a terminal with
// these caps is ever sent; by default, what any terminal but a PC-ANSI one may be sent). For the
// host's exit and crash paths.
std::string TerminalRestoreString(const TerminalCaps& caps = {});

enum class EdgeGlyphs {
  kChangedCellsOnly,  // for pictures, whose every cell is a block: the fewest bytes
  kSpansWhole,        // for text screens: no stale pixels
};

class CellGridPresenter {
 public:
  explicit CellGridPresenter(const TerminalCaps& caps,
                             EdgeGlyphs edge_glyphs = EdgeGlyphs::kChangedCellsOnly);

  // Appends to out what brings the terminal from the last frame to this one. The first frame, a
  // frame after Invalidate and a frame of another size are drawn whole. Appends nothing when
  // nothing visible changed.
  void Render(const CellGrid& grid, GridCursor cursor, std::string& out);

  // Forgets what the terminal shows, for when something else has drawn on it or it was lost
  // (resize, continue after stop, text written past the presenter): the next frame is drawn whole.
  void Invalidate();

 private:
  static constexpr int kUnknownPosition = -1;
  enum class CursorState { Unknown, Shown, Hidden };
  enum class Bridging { kWhenShorter, kNever };

  int FindChangedRows(const CellGrid& grid);
  std::span<CellLook> ShownRow(int row);
  std::span<const CellLook> NextRow(int row) const;
  void ShiftRowIfCheaper(int row, std::string& out);
  void SendSpan(int row, int first, int last, std::size_t frame_start, std::string& out);
  void MoveTo(int column, int row, std::string& out, Bridging bridging = Bridging::kWhenShorter);
  bool BridgeGap(int column, int move_bytes, std::string& out);
  void SendCell(const CellLook& look, int column, std::string& out);
  void PlaceCursor(GridCursor cursor, std::string& out);

  bool extended_;      // synchronized output and the cursor's shape may be sent
  bool shifts_cells_;  // rows may be shifted with ICH and DCH
  EdgeGlyphs edge_glyphs_;
  CellLooks looks_;
  SgrPen pen_;
  GlyphTable glyphs_;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<GridCell> cells_;  // the last frame's cells, whose looks are shown_
  std::vector<CellLook> next_;   // the frame being drawn, cell by cell
  std::vector<CellLook> shown_;  // what the terminal shows
  std::vector<bool> changed_rows_;  // rows of this frame that differ from what the terminal shows
  RowShiftFinder shift_finder_;
  std::vector<CellLook> shifted_row_;  // a row as a shift would leave it, to weigh the shift
  bool shown_valid_ = false;
  // The terminal's cursor after the bytes sent so far. The column is unknown after a cell in the
  // grid's last column, where the cursor may be waiting to wrap.
  int cursor_column_ = kUnknownPosition;
  int cursor_row_ = kUnknownPosition;
  CursorState cursor_state_ = CursorState::Unknown;
  bool cursor_shape_sent_ = false;
};

}  // namespace pc
