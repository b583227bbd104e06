// The emulated 80 x 25 colour text mode: 2,000 cells of character and attribute, the cursor with
// its shape, the current attribute, and the BIOS-style character writer that programs print with.
//
// Pipeline: a program writes characters (WriteCharacter) or cells (cells[]) -> the host presents the
// buffer -> the terminal shows it. Nothing here knows about terminals; this is the video memory and
// the teletype logic of the PC only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pc {

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kTextCellCount = kTextColumns * kTextRows;

// Cursor shapes as the BIOS cursor type word: start scan line (bit 5 = off) and end scan line.
inline constexpr std::uint16_t kCursorVisible = 0x0506;
inline constexpr std::uint16_t kCursorHidden = 0x2607;

// Attribute bits: foreground 0-3, background 4-6, blink 7.
inline constexpr std::uint8_t kAttributeBlink = 0x80;
inline constexpr std::uint8_t kLightGreyOnBlack = 0x07;

using TextCells = std::array<std::uint8_t, kTextCellCount * 2>;  // character, attribute, ...
static_assert(sizeof(TextCells) == 4000, "text mode buffer is 4,000 bytes");

struct TextScreen {
  TextCells cells{};                         // cell n: cells[2n] character, cells[2n + 1] attribute
  int cursor_column = 1;                     // 1-based, 1..80
  int cursor_row = 1;                        // 1-based, 1..25
  std::uint8_t attribute = kLightGreyOnBlack;  // the current attribute of the character writer
  std::uint16_t cursor_shape = kCursorVisible;
  unsigned bell_count = 0;                   // bells rung so far; a presenter sounds new ones
};

// Cell number of 1-based column and row.
constexpr int CellIndex(int column, int row) { return (row - 1) * kTextColumns + (column - 1); }

inline std::uint8_t CellCharacter(const TextScreen& s, int cell) { return s.cells[2 * cell]; }
inline std::uint8_t CellAttribute(const TextScreen& s, int cell) { return s.cells[2 * cell + 1]; }
inline bool CursorShown(const TextScreen& s) { return (s.cursor_shape & 0x2000) == 0; }

// A fresh screen: blanks in light grey on black, cursor home and visible, attribute taken from the
// cell under the cursor with blink cleared (so light grey on black).
void ResetTextScreen(TextScreen& s);

// The character writer. Bytes 7 (bell), 8 (back one column, erasing nothing, not past column 1),
// 10 (down one row) and 13 (to column 1) are actions; every other byte is shown as its glyph with
// the current attribute and moves the cursor right, to the next row after column 80. Reaching past
// the bottom row scrolls the whole screen up with a blank row in the current attribute.
void WriteCharacter(TextScreen& s, std::uint8_t byte);

// Blanks every cell in the current attribute; cursor to column 1, row 1.
void ClearScreen(TextScreen& s);

// Blanks from the cursor to the end of its row in the current attribute; the cursor stays.
void ClearToEndOfRow(TextScreen& s);

// Moves the cursor; positions outside the screen are ignored, as the BIOS console does.
void MoveCursor(TextScreen& s, int column, int row);

// Scrolls the rectangle (1-based, inclusive) up or down by one row; the freed row is filled with
// blanks in fill_attribute.
void ScrollRectangleUp(TextScreen& s, int left, int top, int right, int bottom,
                       std::uint8_t fill_attribute);
void ScrollRectangleDown(TextScreen& s, int left, int top, int right, int bottom,
                         std::uint8_t fill_attribute);

}  // namespace pc
