// Draws a grid of coloured glyph cells in a terminal with as few bytes as it can: it remembers the
// last frame it sent and turns the next one into the difference only. Used for the text screen and
// for graphics drawn as block characters; it does no I/O itself, the host writes what it appends.
//
// Pipeline: the caller fills a CellGrid -> Render compares it with the last frame -> for each cell
// that looks different it moves the terminal's cursor (by the shortest sequence, or by re-sending
// a few unchanged cells), sets colours only where they change and sends the glyph as UTF-8 -> it
// ends by placing, showing or hiding the hardware cursor. A frame that changes more than a third
// of the cells is wrapped in synchronized output so the terminal shows it at once.
//
// The grid sits at the terminal's top-left. Its glyphs must be one cell wide. Control characters
// (below U+0020, U+007F to U+009F) and values that are not Unicode scalar values are sent as
// blanks, so no cell can ever make the terminal act.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/text/rgb.h"
#include "pc/text/xterm_colours.h"

namespace pc {

struct GridCell {
  char32_t glyph = U' ';
  Rgb fg;
  Rgb bg;
  friend constexpr bool operator==(const GridCell&, const GridCell&) = default;
};

struct CellGrid {
  CellGrid() = default;
  CellGrid(int column_count, int row_count, GridCell fill = {})
      : columns(column_count),
        rows(row_count),
        cells(static_cast<std::size_t>(column_count * row_count), fill) {}
  GridCell& At(int column, int row) { return cells[row * columns + column]; }
  const GridCell& At(int column, int row) const { return cells[row * columns + column]; }

  int columns = 0;
  int rows = 0;
  std::vector<GridCell> cells;  // row by row, columns * rows
};

// Where the hardware cursor goes after a frame: 0-based column and row within the grid.
struct GridCursor {
  int column = 0;
  int row = 0;
  bool visible = false;
};

struct TerminalColourCaps {
  bool true_colour = false;  // 24-bit SGR colours; otherwise the nearest fixed xterm colours
};

// The bytes that leave a terminal usable whatever a frame left it in: synchronized output ended,
// colours reset, the terminal's own cursor shape and the cursor shown. For the host's exit and
// crash paths.
std::string TerminalRestoreString();

class CellGridPresenter {
 public:
  explicit CellGridPresenter(TerminalColourCaps caps);

  // Appends to out what brings the terminal from the last frame to this one. The first frame, a
  // frame after Invalidate and a frame of another size are drawn whole. Appends nothing when
  // nothing visible changed.
  void Render(const CellGrid& grid, GridCursor cursor, std::string& out);

  // Forgets what the terminal shows, for when something else has drawn on it or it was lost
  // (resize, continue after stop, text written past the presenter): the next frame is drawn whole.
  void Invalidate();

 private:
  static constexpr std::uint32_t kUnknownColour = 0xFFFFFFFF;
  static constexpr int kUnknownPosition = -1;
  enum class CursorState { Unknown, Shown, Hidden };

  std::uint32_t ColourCode(Rgb colour);
  bool LooksSame(const GridCell& a, const GridCell& b);
  int CountChangedCells(const CellGrid& grid, int enough);
  void MoveTo(const CellGrid& grid, int column, int row, std::string& out);
  bool BridgeGap(const CellGrid& grid, int column, int move_bytes, std::string& out);
  void SendCell(const GridCell& cell, int column, int columns, std::string& out);
  void SetColours(const GridCell& cell, std::string& out);
  void AppendColour(bool foreground, std::uint32_t code, std::string& out) const;
  void PlaceCursor(const CellGrid& grid, GridCursor cursor, std::string& out);

  TerminalColourCaps caps_;
  XtermColourMatcher matcher_;
  CellGrid last_;  // what the terminal shows, cell by cell
  bool last_valid_ = false;
  // The terminal's state after the bytes sent so far. The column is unknown after a cell in the
  // grid's last column, where the cursor may be waiting to wrap. Colours are kept as the codes
  // sent: 24-bit values, or xterm palette indices.
  int cursor_column_ = kUnknownPosition;
  int cursor_row_ = kUnknownPosition;
  std::uint32_t pen_fg_ = kUnknownColour;
  std::uint32_t pen_bg_ = kUnknownColour;
  CursorState cursor_state_ = CursorState::Unknown;
  bool cursor_shape_sent_ = false;
};

}  // namespace pc
