// Frame-to-frame terminal output for a grid of cells; see cell_grid_presenter.h.
#include "pc/text/cell_grid_presenter.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace pc {
namespace {

constexpr std::string_view kBeginSynchronized = "\x1b[?2026h";
constexpr std::string_view kEndSynchronized = "\x1b[?2026l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kUnderlineCursor = "\x1b[3 q";  // blinking underline, as on the PC
constexpr std::string_view kTerminalsCursor = "\x1b[0 q";

// Terminals read their input in pieces (xterm 4 KiB at a time) and draw each piece's text as it
// comes, so a piece that ends inside a row breaks the row's drawing in two where a repaint would
// not. A row sent whole starts in the next piece instead when it would straddle two.
constexpr std::size_t kTerminalReadSize = 4096;

bool Extended(const TerminalCaps& caps) { return caps.charset != Charset::kCp437; }

int DigitCount(int value) {
  int digits = 1;
  for (; value >= 10; value /= 10) ++digits;
  return digits;
}

// Bytes of a relative move by n cells (CUU, CUD, CUF, CUB; a count of 1 is left out).
int StepLength(int n) { return n == 1 ? 3 : 3 + DigitCount(n); }

void AppendStep(std::string& out, int n, char final_byte) {
  out += "\x1b[";
  if (n != 1) AppendNumber(out, static_cast<unsigned>(n));
  out += final_byte;
}

// Bytes of the absolute move (CUP) to a 0-based cell; parameters of 1 are left out.
int PositionLength(int column, int row) {
  if (column == 0) return row == 0 ? 3 : 3 + DigitCount(row + 1);
  return 4 + DigitCount(row + 1) + DigitCount(column + 1);
}

void AppendPosition(std::string& out, int column, int row) {
  out += "\x1b[";
  if (row != 0 || column != 0) AppendNumber(out, static_cast<unsigned>(row + 1));
  if (column != 0) {
    out += ';';
    AppendNumber(out, static_cast<unsigned>(column + 1));
  }
  out += 'H';
}

}  // namespace

std::string TerminalRestoreString(const TerminalCaps& caps) {
  if (!Extended(caps)) return "\x1b[0m" + std::string(kShowCursor);
  return std::string(kEndSynchronized) + "\x1b[0m" + std::string(kTerminalsCursor) +
         std::string(kShowCursor);
}

CellGridPresenter::CellGridPresenter(const TerminalCaps& caps, EdgeGlyphRows edge_rows)
    : extended_(Extended(caps)),
      edge_rows_(edge_rows),
      looks_(caps.colours),
      pen_(caps.colours),
      glyphs_(MakeGlyphTable(caps.charset, caps.codeset)) {}

void CellGridPresenter::Invalidate() {
  shown_valid_ = false;
  cursor_column_ = kUnknownPosition;
  cursor_row_ = kUnknownPosition;
  pen_.Forget();
  cursor_state_ = CursorState::Unknown;
  cursor_shape_sent_ = false;
}

void CellGridPresenter::Render(const CellGrid& grid, GridCursor cursor, std::string& out) {
  if (grid.columns != columns_ || grid.rows != rows_) {
    columns_ = grid.columns;
    rows_ = grid.rows;
    shown_.assign(grid.cells.size(), CellLook{});
    shown_valid_ = false;
  }
  // A cell as it was last frame looks as it was shown.
  next_.resize(grid.cells.size());
  const bool same_input = shown_valid_ && cells_.size() == grid.cells.size();
  for (std::size_t i = 0; i < grid.cells.size(); ++i) {
    next_[i] = same_input && grid.cells[i] == cells_[i] ? shown_[i] : looks_.Look(grid.cells[i]);
  }
  cells_ = grid.cells;

  const int cell_count = columns_ * rows_;
  const int large_frame = cell_count / 3;
  const bool whole = !shown_valid_;
  const bool synchronized = extended_ && cell_count > 0 &&
                            (whole || CountChangedCells(large_frame) > large_frame);

  const std::size_t frame_start = out.size();
  if (synchronized) out += kBeginSynchronized;
  for (int row = 0; row < rows_; ++row) {
    if (RowToSendWhole(row) || (whole && edge_rows_ == EdgeGlyphRows::kWholeRows)) {
      SendWholeRow(row, frame_start, out);
      continue;
    }
    for (int column = 0; column < columns_; ++column) {
      const std::size_t i = static_cast<std::size_t>(row * columns_ + column);
      if (!whole && next_[i] == shown_[i]) continue;
      MoveTo(column, row, out);
      SendCell(next_[i], column, out);
      shown_[i] = next_[i];
    }
  }
  PlaceCursor(cursor, out);
  if (synchronized) out += kEndSynchronized;
  shown_valid_ = true;
}

// Changed cells, counted until there are more than enough.
int CellGridPresenter::CountChangedCells(int enough) const {
  int changed = 0;
  for (std::size_t i = 0; i < next_.size() && changed <= enough; ++i) {
    if (next_[i] != shown_[i]) ++changed;
  }
  return changed;
}

// A row that changes and shows, or showed, a glyph drawn past its cell's edges.
bool CellGridPresenter::RowToSendWhole(int row) const {
  if (edge_rows_ != EdgeGlyphRows::kWholeRows) return false;
  const std::size_t begin = static_cast<std::size_t>(row * columns_);
  const std::size_t end = begin + static_cast<std::size_t>(columns_);
  bool changed = false;
  bool edge_glyphs = false;
  for (std::size_t i = begin; i < end; ++i) {
    changed = changed || next_[i] != shown_[i];
    edge_glyphs = edge_glyphs || ReachesCellEdges(next_[i].character) ||
                  ReachesCellEdges(shown_[i].character);
  }
  return changed && edge_glyphs;
}

// Sends every cell of a row, in one piece of the terminal's reading where it can: when the row
// would straddle two, it is sent again after padding up to the next piece (cursor moves home,
// which change nothing the terminal shows).
void CellGridPresenter::SendWholeRow(int row, std::size_t frame_start, std::string& out) {
  const std::size_t row_start = out.size();
  const SgrPen pen = pen_;
  const auto send = [&] {
    for (int column = 0; column < columns_; ++column) {
      const std::size_t i = static_cast<std::size_t>(row * columns_ + column);
      MoveTo(column, row, out);
      SendCell(next_[i], column, out);
      shown_[i] = next_[i];
    }
  };
  send();
  const std::size_t first = row_start - frame_start;
  const std::size_t last = out.size() - frame_start - 1;
  if (!extended_ || first / kTerminalReadSize == last / kTerminalReadSize ||
      last - first >= kTerminalReadSize) {
    return;
  }
  out.resize(row_start);
  pen_ = pen;
  std::size_t padding = std::max<std::size_t>(kTerminalReadSize - first % kTerminalReadSize, 3);
  for (; padding >= 6; padding -= 3) out += "\x1b[H";
  out += "\x1b[";
  out.append(padding - 3, '0');  // leading zeros: still row 1, column 1
  out += 'H';
  cursor_column_ = cursor_row_ = 0;
  send();
}

// Takes the terminal's cursor to a cell by the shortest of: staying, an absolute move, relative
// moves (carriage return, up, down, left, right), or re-sending the unchanged cells in between.
void CellGridPresenter::MoveTo(int column, int row, std::string& out) {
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
                            column > cursor_column_ && column < columns_;
  if (ahead_on_row && BridgeGap(column, best, out)) return;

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
bool CellGridPresenter::BridgeGap(int column, int move_bytes, std::string& out) {
  const std::size_t row_start = static_cast<std::size_t>(cursor_row_ * columns_);
  int bytes = 0;
  for (int gap = cursor_column_; gap < column; ++gap) {
    const CellLook& look = next_[row_start + gap];
    if (!pen_.Draws(look.fg, look.bg)) return false;
    bytes += glyphs_[look.character].length;
    if (bytes >= move_bytes) return false;
  }
  for (int gap = cursor_column_; gap < column; ++gap) {
    const CellLook& look = next_[row_start + gap];
    out += glyphs_[look.character].View();
    shown_[row_start + gap] = look;
  }
  cursor_column_ = column;
  return true;
}

// Sends one cell at the cursor. After the grid's last column the cursor's column is unknown: the
// terminal may be wider than the grid, or hold the cursor on the last column waiting to wrap.
void CellGridPresenter::SendCell(const CellLook& look, int column, std::string& out) {
  pen_.Set(look.fg, look.bg, out);
  out += glyphs_[look.character].View();
  cursor_column_ = column + 1 < columns_ ? column + 1 : kUnknownPosition;
}

void CellGridPresenter::PlaceCursor(GridCursor cursor, std::string& out) {
  if (!cursor.visible) {
    if (cursor_state_ != CursorState::Hidden) out += kHideCursor;
    cursor_state_ = CursorState::Hidden;
    return;
  }
  MoveTo(cursor.column, cursor.row, out);
  if (extended_ && !cursor_shape_sent_) out += kUnderlineCursor;
  if (cursor_state_ != CursorState::Shown) out += kShowCursor;
  cursor_shape_sent_ = true;
  cursor_state_ = CursorState::Shown;
}

}  // namespace pc
