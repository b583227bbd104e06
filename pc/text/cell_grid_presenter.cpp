// Frame-to-frame terminal output for a grid of cells; see cell_grid_presenter.h.
#include "pc/text/cell_grid_presenter.h"

#include <cstdlib>
#include <string_view>

#include "pc/cp437.h"

namespace pc {
namespace {

constexpr char32_t kNoBreakSpace = 0x00A0;
constexpr char32_t kFullBlock = 0x2588;

constexpr std::string_view kBeginSynchronized = "\x1b[?2026h";
constexpr std::string_view kEndSynchronized = "\x1b[?2026l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kUnderlineCursor = "\x1b[3 q";  // blinking underline, as on the PC

// The glyph actually sent: anything a terminal could take as a control is a blank.
constexpr char32_t SentGlyph(char32_t glyph) {
  const bool control = glyph < 0x20 || (glyph >= 0x7F && glyph <= 0x9F);
  const bool not_a_character = (glyph >= 0xD800 && glyph <= 0xDFFF) || glyph > 0x10FFFF;
  return control || not_a_character ? U' ' : glyph;
}

// A blank shows only its background, a full block only its foreground.
constexpr bool IsBlank(char32_t sent) { return sent == U' ' || sent == kNoBreakSpace; }
constexpr bool ShowsForeground(char32_t sent) { return !IsBlank(sent); }
constexpr bool ShowsBackground(char32_t sent) { return sent != kFullBlock; }

int Utf8Length(char32_t sent) {
  if (sent < 0x80) return 1;
  if (sent < 0x800) return 2;
  return sent < 0x10000 ? 3 : 4;
}

int DigitCount(int value) {
  int digits = 1;
  for (; value >= 10; value /= 10) ++digits;
  return digits;
}

void AppendNumber(std::string& out, int value) {
  char digits[12];
  int length = 0;
  do {
    digits[length++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (length > 0) out += digits[--length];
}

// Bytes of a relative move by n cells (CUU, CUD, CUF, CUB; a count of 1 is left out).
int StepLength(int n) { return n == 1 ? 3 : 3 + DigitCount(n); }

void AppendStep(std::string& out, int n, char final_byte) {
  out += "\x1b[";
  if (n != 1) AppendNumber(out, n);
  out += final_byte;
}

// Bytes of the absolute move (CUP) to a 0-based cell; parameters of 1 are left out.
int PositionLength(int column, int row) {
  if (column == 0) return row == 0 ? 3 : 3 + DigitCount(row + 1);
  return 4 + DigitCount(row + 1) + DigitCount(column + 1);
}

void AppendPosition(std::string& out, int column, int row) {
  out += "\x1b[";
  if (row != 0 || column != 0) AppendNumber(out, row + 1);
  if (column != 0) {
    out += ';';
    AppendNumber(out, column + 1);
  }
  out += 'H';
}

}  // namespace

std::string TerminalRestoreString() {
  return std::string(kEndSynchronized) + "\x1b[0m\x1b[0 q" + std::string(kShowCursor);
}

CellGridPresenter::CellGridPresenter(TerminalColourCaps caps) : caps_(caps) {}

void CellGridPresenter::Invalidate() {
  last_valid_ = false;
  cursor_column_ = kUnknownPosition;
  cursor_row_ = kUnknownPosition;
  pen_fg_ = kUnknownColour;
  pen_bg_ = kUnknownColour;
  cursor_state_ = CursorState::Unknown;
  cursor_shape_sent_ = false;
}

void CellGridPresenter::Render(const CellGrid& grid, GridCursor cursor, std::string& out) {
  if (grid.columns != last_.columns || grid.rows != last_.rows) {
    last_ = CellGrid(grid.columns, grid.rows);
    last_valid_ = false;
  }
  const int cell_count = grid.columns * grid.rows;
  const int large_frame = cell_count / 3;
  const bool whole = !last_valid_;
  const bool synchronized =
      cell_count > 0 && (whole || CountChangedCells(grid, large_frame) > large_frame);

  if (synchronized) out += kBeginSynchronized;
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      const GridCell& cell = grid.At(column, row);
      GridCell& shown = last_.At(column, row);
      if (!whole && (cell == shown || LooksSame(cell, shown))) continue;
      MoveTo(grid, column, row, out);
      SendCell(cell, column, grid.columns, out);
      shown = cell;
    }
  }
  PlaceCursor(grid, cursor, out);
  if (synchronized) out += kEndSynchronized;
  last_valid_ = true;
}

std::uint32_t CellGridPresenter::ColourCode(Rgb colour) {
  if (!caps_.true_colour) return matcher_.Nearest(colour);
  return (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b;
}

// Whether two cells look alike in the terminal: same glyph as sent, and the same colours where
// the glyph shows them, as the terminal will render them.
bool CellGridPresenter::LooksSame(const GridCell& a, const GridCell& b) {
  const char32_t sent_a = SentGlyph(a.glyph);
  const char32_t sent_b = SentGlyph(b.glyph);
  if (IsBlank(sent_a) && IsBlank(sent_b)) return ColourCode(a.bg) == ColourCode(b.bg);
  if (sent_a != sent_b) return false;
  if (ShowsBackground(sent_a) && ColourCode(a.bg) != ColourCode(b.bg)) return false;
  return ColourCode(a.fg) == ColourCode(b.fg);
}

// Changed cells, counted until there are more than enough.
int CellGridPresenter::CountChangedCells(const CellGrid& grid, int enough) {
  int changed = 0;
  for (std::size_t i = 0; i < grid.cells.size() && changed <= enough; ++i) {
    const GridCell& cell = grid.cells[i];
    const GridCell& shown = last_.cells[i];
    if (cell != shown && !LooksSame(cell, shown)) ++changed;
  }
  return changed;
}

// Takes the terminal's cursor to a cell by the shortest of: staying, an absolute move, relative
// moves (carriage return, up, down, left, right), or re-sending the unchanged cells in between.
void CellGridPresenter::MoveTo(const CellGrid& grid, int column, int row, std::string& out) {
  if (cursor_row_ == row && cursor_column_ == column) return;
  enum class Horizontal { None, Step, Return, ReturnStep };
  int best = PositionLength(column, row);
  bool relative = false;
  Horizontal horizontal = Horizontal::None;
  if (cursor_row_ != kUnknownPosition) {
    const int rows_apart = std::abs(row - cursor_row_);
    const int vertical_bytes = rows_apart == 0 ? 0 : StepLength(rows_apart);
    const int return_bytes = 1 + (column == 0 ? 0 : StepLength(column));
    if (vertical_bytes + return_bytes < best) {
      best = vertical_bytes + return_bytes;
      relative = true;
      horizontal = column == 0 ? Horizontal::Return : Horizontal::ReturnStep;
    }
    if (cursor_column_ != kUnknownPosition) {
      const int columns_apart = std::abs(column - cursor_column_);
      const int step_bytes = columns_apart == 0 ? 0 : StepLength(columns_apart);
      if (vertical_bytes + step_bytes < best) {
        best = vertical_bytes + step_bytes;
        relative = true;
        horizontal = columns_apart == 0 ? Horizontal::None : Horizontal::Step;
      }
    }
  }
  const bool ahead_on_row = row == cursor_row_ && cursor_column_ != kUnknownPosition &&
                            column > cursor_column_ && column < grid.columns;
  if (ahead_on_row && BridgeGap(grid, column, best, out)) return;

  if (!relative) {
    AppendPosition(out, column, row);
  } else {
    if (row != cursor_row_) {
      AppendStep(out, std::abs(row - cursor_row_), row > cursor_row_ ? 'B' : 'A');
    }
    switch (horizontal) {
      case Horizontal::None: break;
      case Horizontal::Step:
        AppendStep(out, std::abs(column - cursor_column_), column > cursor_column_ ? 'C' : 'D');
        break;
      case Horizontal::Return: out += '\r'; break;
      case Horizontal::ReturnStep:
        out += '\r';
        AppendStep(out, column, 'C');
        break;
    }
  }
  cursor_column_ = column;
  cursor_row_ = row;
}

// Re-sends the cells from the cursor up to column when that takes fewer than move_bytes and
// needs no colour change. They are unchanged, so the terminal shows the same as before.
bool CellGridPresenter::BridgeGap(const CellGrid& grid, int column, int move_bytes,
                                  std::string& out) {
  int bytes = 0;
  for (int gap = cursor_column_; gap < column; ++gap) {
    const GridCell& cell = grid.At(gap, cursor_row_);
    const char32_t sent = SentGlyph(cell.glyph);
    if (ShowsForeground(sent) && ColourCode(cell.fg) != pen_fg_) return false;
    if (ShowsBackground(sent) && ColourCode(cell.bg) != pen_bg_) return false;
    bytes += Utf8Length(sent);
    if (bytes >= move_bytes) return false;
  }
  for (int gap = cursor_column_; gap < column; ++gap) {
    AppendUtf8(out, SentGlyph(grid.At(gap, cursor_row_).glyph));
    last_.At(gap, cursor_row_) = grid.At(gap, cursor_row_);
  }
  cursor_column_ = column;
  return true;
}

// Sends one cell at the cursor. After the grid's last column the cursor's column is unknown: the
// terminal may be wider than the grid, or hold the cursor on the last column waiting to wrap.
void CellGridPresenter::SendCell(const GridCell& cell, int column, int columns, std::string& out) {
  SetColours(cell, out);
  AppendUtf8(out, SentGlyph(cell.glyph));
  cursor_column_ = column + 1 < columns ? column + 1 : kUnknownPosition;
}

// One SGR with whichever of the colours the cell shows differ from the terminal's.
void CellGridPresenter::SetColours(const GridCell& cell, std::string& out) {
  const char32_t sent = SentGlyph(cell.glyph);
  const std::uint32_t fg = ShowsForeground(sent) ? ColourCode(cell.fg) : pen_fg_;
  const std::uint32_t bg = ShowsBackground(sent) ? ColourCode(cell.bg) : pen_bg_;
  const bool set_fg = fg != pen_fg_;
  const bool set_bg = bg != pen_bg_;
  if (!set_fg && !set_bg) return;
  out += "\x1b[";
  if (set_fg) AppendColour(true, fg, out);
  if (set_fg && set_bg) out += ';';
  if (set_bg) AppendColour(false, bg, out);
  out += 'm';
  pen_fg_ = fg;
  pen_bg_ = bg;
}

void CellGridPresenter::AppendColour(bool foreground, std::uint32_t code, std::string& out) const {
  out += foreground ? "38;" : "48;";
  if (!caps_.true_colour) {
    out += "5;";
    AppendNumber(out, static_cast<int>(code));
    return;
  }
  out += "2;";
  AppendNumber(out, static_cast<int>(code >> 16));
  out += ';';
  AppendNumber(out, static_cast<int>((code >> 8) & 0xFF));
  out += ';';
  AppendNumber(out, static_cast<int>(code & 0xFF));
}

void CellGridPresenter::PlaceCursor(const CellGrid& grid, GridCursor cursor, std::string& out) {
  if (!cursor.visible) {
    if (cursor_state_ != CursorState::Hidden) out += kHideCursor;
    cursor_state_ = CursorState::Hidden;
    return;
  }
  MoveTo(grid, cursor.column, cursor.row, out);
  if (!cursor_shape_sent_) out += kUnderlineCursor;
  if (cursor_state_ != CursorState::Shown) out += kShowCursor;
  cursor_shape_sent_ = true;
  cursor_state_ = CursorState::Shown;
}

}  // namespace pc
