// The text mode's video memory and teletype writer; see text_screen.h.
#include "pc/text/text_screen.h"

#include <algorithm>

namespace pc {
namespace {

// Keeps the text mode's cell memory, cursor and current attribute in a TextScreen that the caller
// owns. WriteCharacter stores a byte at the cursor and advances it, and LineFeed turns a step past
// the bottom row into a scroll of the whole screen. Scrolling copies rows one at a time and then
// blanks the freed one through BlankCells, which clearing uses too.
void BlankCells(TextScreen& s, int first_cell, int count, std::uint8_t attribute) {
  for (int cell = first_cell; cell < first_cell + count; ++cell) {
    s.cells[2 * cell] = ' ';
    s.cells[2 * cell + 1] = attribute;
  }
}

// Moves the cursor down one row; on the bottom row the whole screen scrolls up instead.
void LineFeed(TextScreen& s) {
  if (s.cursor_row < kTextRows) {
    ++s.cursor_row;
    return;
  }
  ScrollRectangleUp(s, 1, 1, kTextColumns, kTextRows, s.attribute);
}

void CopyRow(TextScreen& s, int from_row, int to_row, int left, int right) {
  const int count = (right - left + 1) * 2;
  std::copy_n(s.cells.begin() + 2 * CellIndex(left, from_row), count,
              s.cells.begin() + 2 * CellIndex(left, to_row));
}

bool ValidRectangle(int left, int top, int right, int bottom) {
  return left >= 1 && top >= 1 && right <= kTextColumns && bottom <= kTextRows && left <= right &&
         top <= bottom;
}

}  // namespace

void ResetTextScreen(TextScreen& s) {
  s = TextScreen{};
  BlankCells(s, 0, kTextCellCount, kLightGreyOnBlack);
  // Must follow BlankCells: the assignment above leaves the cells zero, and an attribute read then
  // would be 0, black on black.
  s.attribute = CellAttribute(s, CellIndex(s.cursor_column, s.cursor_row)) & ~kAttributeBlink;
}

void WriteCharacter(TextScreen& s, std::uint8_t byte) {
  switch (byte) {
    case 7:
      ++s.bell_count;
      return;
    case 8:
      if (s.cursor_column > 1) --s.cursor_column;
      return;
    case 10:
      LineFeed(s);
      return;
    case 13:
      s.cursor_column = 1;
      return;
    default:
      break;
  }
  const int cell = CellIndex(s.cursor_column, s.cursor_row);
  s.cells[2 * cell] = byte;
  s.cells[2 * cell + 1] = s.attribute;
  // The wrap happens at once, not at the next character: a byte written at column 80 of row 25
  // scrolls the screen straight away.
  if (++s.cursor_column > kTextColumns) {
    s.cursor_column = 1;
    LineFeed(s);
  }
}

void ClearScreen(TextScreen& s) {
  BlankCells(s, 0, kTextCellCount, s.attribute);
  s.cursor_column = 1;
  s.cursor_row = 1;
}

void ClearToEndOfRow(TextScreen& s) {
  // The count includes the cursor's own cell, so at column 80 one cell is blanked.
  BlankCells(s, CellIndex(s.cursor_column, s.cursor_row), kTextColumns - s.cursor_column + 1,
             s.attribute);
}

void MoveCursor(TextScreen& s, int column, int row) {
  if (column < 1 || column > kTextColumns || row < 1 || row > kTextRows) return;
  s.cursor_column = column;
  s.cursor_row = row;
}

void ScrollRectangleUp(TextScreen& s, int left, int top, int right, int bottom,
                       std::uint8_t fill_attribute) {
  if (!ValidRectangle(left, top, right, bottom)) return;
  // Going downwards reads each row before it is overwritten: for rows 1 to 3, row 2 goes to 1,
  // then 3 to 2. A rectangle of one row copies nothing and is just blanked.
  for (int row = top; row < bottom; ++row) CopyRow(s, row + 1, row, left, right);
  BlankCells(s, CellIndex(left, bottom), right - left + 1, fill_attribute);
}

void ScrollRectangleDown(TextScreen& s, int left, int top, int right, int bottom,
                         std::uint8_t fill_attribute) {
  if (!ValidRectangle(left, top, right, bottom)) return;
  // Going upwards for the same reason; from the top, the first row would be copied into all the
  // others.
  for (int row = bottom; row > top; --row) CopyRow(s, row - 1, row, left, right);
  BlankCells(s, CellIndex(left, top), right - left + 1, fill_attribute);
}

}  // namespace pc
