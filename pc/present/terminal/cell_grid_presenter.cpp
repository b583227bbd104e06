// Frame-to-frame terminal output for a grid of cells; see cell_grid_presenter.h.
#include "pc/present/terminal/cell_grid_presenter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "pc/present/terminal/row_shift.h"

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
// not. A span sent whole starts in the next piece instead when it would straddle two.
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

// Shifts of up to two columns are looked for: the animations move one or two a frame.
constexpr int kMaxShift = 2;
// A shift costs two cursor moves and two sequences: it must spare at least this many cells.
constexpr int kLeastShiftSaving = 6;

// Calls send(first, last) for each span of a row's cells to send, left to right: each cell that
// changes, and where edge glyphs go whole, the cells around it up to where two cells side by side
// show, and will show, no glyph drawn past its cell. The terminal then draws those glyphs over
// their neighbours as it does when it repaints the row, and what lies beyond was drawn by nothing
// the span touches.
template <typename Send>
void ForEachSpan(std::span<const CellLook> shown, std::span<const CellLook> next, bool edge_spans,
                 Send&& send) {
  const int width = static_cast<int>(next.size());
  const auto edge = [&](int column) {
    const auto i = static_cast<std::size_t>(column);
    return edge_spans && (DrawnPastItsCell(shown[i]) || DrawnPastItsCell(next[i]));
  };
  for (int column = 0; column < width; ++column) {
    if (next[static_cast<std::size_t>(column)] == shown[static_cast<std::size_t>(column)]) continue;
    int first = column;
    while (first > 0 && (edge(first - 1) || edge(first))) --first;
    int last = column;
    while (last + 1 < width && (edge(last) || edge(last + 1))) ++last;
    send(first, last);
    column = last;
  }
}

// How many cells the spans of a row hold.
int SpanCells(std::span<const CellLook> shown, std::span<const CellLook> next) {
  int cells = 0;
  ForEachSpan(shown, next, true, [&](int first, int last) { cells += last - first + 1; });
  return cells;
}

}  // namespace

std::string TerminalRestoreString(const TerminalCaps& caps) {
  if (!Extended(caps)) return "\x1b[0m" + std::string(kShowCursor);
  return std::string(kEndSynchronized) + "\x1b[0m" + std::string(kTerminalsCursor) +
         std::string(kShowCursor);
}

CellGridPresenter::CellGridPresenter(const TerminalCaps& caps, EdgeGlyphs edge_glyphs)
    : extended_(Extended(caps)),
      shifts_cells_(caps.shifts_cells),
      edge_glyphs_(edge_glyphs),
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
  const int cell_count = columns_ * rows_;
  const bool whole = !shown_valid_;
  const int changed_cells = FindChangedRows(grid);
  const int large_frame = cell_count / 3;
  const bool synchronized =
      extended_ && cell_count > 0 && (whole || changed_cells > large_frame);

  const std::size_t frame_start = out.size();
  if (synchronized) out += kBeginSynchronized;
  for (int row = 0; row < rows_; ++row) {
    if (whole) {
      SendSpan(row, 0, columns_ - 1, frame_start, out);
      continue;
    }
    if (!changed_rows_[static_cast<std::size_t>(row)]) continue;
    if (shifts_cells_) ShiftRowIfCheaper(row, out);
    ForEachSpan(ShownRow(row), NextRow(row), edge_glyphs_ == EdgeGlyphs::kSpansWhole,
                [&](int first, int last) { SendSpan(row, first, last, frame_start, out); });
  }
  PlaceCursor(cursor, out);
  if (synchronized) out += kEndSynchronized;
  shown_valid_ = true;
}

// Takes the looks of the grid's cells into next_ and notes the rows where they differ from what
// the terminal shows; returns how many cells differ. A row whose cells are as last frame's shows
// as it was shown, and is passed over whole; so is a cell.
int CellGridPresenter::FindChangedRows(const CellGrid& grid) {
  static_assert(std::has_unique_object_representations_v<GridCell>);  // rows compare bytewise
  const bool same_input = shown_valid_ && cells_.size() == grid.cells.size();
  if (!same_input) cells_.assign(grid.cells.size(), GridCell{});
  next_.resize(grid.cells.size());
  changed_rows_.assign(static_cast<std::size_t>(rows_), false);
  const auto columns = static_cast<std::size_t>(columns_);
  int changed_cells = 0;
  for (std::size_t row = 0; row < static_cast<std::size_t>(rows_); ++row) {
    const std::size_t begin = row * columns;
    if (same_input &&
        std::memcmp(&grid.cells[begin], &cells_[begin], columns * sizeof(GridCell)) == 0) {
      continue;
    }
    int row_changes = 0;
    for (std::size_t i = begin; i < begin + columns; ++i) {
      next_[i] = same_input && grid.cells[i] == cells_[i] ? shown_[i] : looks_.Look(grid.cells[i]);
      cells_[i] = grid.cells[i];
      if (next_[i] != shown_[i]) ++row_changes;
    }
    changed_rows_[row] = row_changes > 0;
    changed_cells += row_changes;
  }
  return changed_cells;
}

std::span<CellLook> CellGridPresenter::ShownRow(int row) {
  return std::span(shown_).subspan(static_cast<std::size_t>(row * columns_),
                                   static_cast<std::size_t>(columns_));
}

std::span<const CellLook> CellGridPresenter::NextRow(int row) const {
  return std::span(next_).subspan(static_cast<std::size_t>(row * columns_),
                                  static_cast<std::size_t>(columns_));
}

// Moves the row's cells in the terminal when that leaves fewer cells to send. Where spans of edge
// glyphs go whole, the shift's cuts count too: the spans it leaves must hold fewer cells.
void CellGridPresenter::ShiftRowIfCheaper(int row, std::string& out) {
  const RowShift shift =
      shift_finder_.Find(ShownRow(row), NextRow(row), kMaxShift, kLeastShiftSaving);
  if (shift.count == 0) return;
  const bool edge_spans = edge_glyphs_ == EdgeGlyphs::kSpansWhole;
  const std::span<CellLook> shown = ShownRow(row);
  shifted_row_.assign(shown.begin(), shown.end());
  ApplyRowShift(shift, shifted_row_, edge_spans ? ShiftSeams::kMarked : ShiftSeams::kIgnored);
  if (edge_spans &&
      SpanCells(shifted_row_, NextRow(row)) + kLeastShiftSaving > SpanCells(shown, NextRow(row))) {
    return;
  }
  MoveTo(shift.DeleteColumn(), row, out, Bridging::kNever);
  AppendStep(out, shift.Columns(), 'P');
  MoveTo(shift.InsertColumn(), row, out, Bridging::kNever);
  AppendStep(out, shift.Columns(), '@');
  std::copy(shifted_row_.begin(), shifted_row_.end(), shown.begin());
}

// Sends the cells first..last of a row one after another, so that the terminal draws them as it
// would repaint them; a span of more than one cell in one piece of the terminal's reading where it
// can: when it would straddle two, it is sent again after padding up to the next piece (cursor
// moves home, which change nothing the terminal shows).
void CellGridPresenter::SendSpan(int row, int first, int last, std::size_t frame_start,
                                 std::string& out) {
  const std::size_t span_start = out.size();
  const SgrPen pen = pen_;
  const auto send = [&] {
    for (int column = first; column <= last; ++column) {
      const std::size_t i = static_cast<std::size_t>(row * columns_ + column);
      MoveTo(column, row, out);
      SendCell(next_[i], column, out);
      shown_[i] = next_[i];
    }
  };
  send();
  const std::size_t begin = span_start - frame_start;
  const std::size_t end = out.size() - frame_start - 1;
  if (!extended_ || edge_glyphs_ != EdgeGlyphs::kSpansWhole || first == last ||
      begin / kTerminalReadSize == end / kTerminalReadSize || end - begin >= kTerminalReadSize) {
    return;
  }
  out.resize(span_start);
  pen_ = pen;
  std::size_t padding = std::max<std::size_t>(kTerminalReadSize - begin % kTerminalReadSize, 3);
  for (; padding >= 6; padding -= 3) out += "\x1b[H";
  out += "\x1b[";
  out.append(padding - 3, '0');  // leading zeros: still row 1, column 1
  out += 'H';
  cursor_column_ = cursor_row_ = 0;
  send();
}

// Takes the terminal's cursor to a cell by the shortest of: staying, an absolute move, relative
// moves (carriage return, up, down, left, right), or re-sending the unchanged cells in between.
void CellGridPresenter::MoveTo(int column, int row, std::string& out, Bridging bridging) {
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
  if (ahead_on_row && bridging == Bridging::kWhenShorter && BridgeGap(column, best, out)) return;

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
