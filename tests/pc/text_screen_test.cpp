// The text mode's character writer, clearing and scrolling.
#include "pc/text/text_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Column and row count from 1 and both ends are inclusive, so Row(s, 25, 1, 80) gives exactly 80
// characters. Attributes are left out, so blank cells of different colours read the same here and
// need a separate CellAttribute check.
std::string Row(const pc::TextScreen& s, int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    text += static_cast<char>(pc::CellCharacter(s, pc::CellIndex(column, row)));
  }
  return text;
}

pc::TextScreen FreshScreen() {
  pc::TextScreen s;
  pc::ResetTextScreen(s);
  return s;
}

TEST(TextScreenTest, FreshScreenIsLightGreyOnBlackWithTheCursorHome) {
  const pc::TextScreen s = FreshScreen();
  EXPECT_EQ(s.attribute, 0x07);
  // Cells count from 0, so 1999 is the last of the 80 x 25 = 2000; checking it shows that the
  // reset reaches the end of the screen.
  EXPECT_EQ(pc::CellCharacter(s, 1999), ' ');
  EXPECT_EQ(pc::CellAttribute(s, 1999), 0x07);
  EXPECT_EQ(s.cursor_column, 1);
  EXPECT_EQ(s.cursor_row, 1);
  EXPECT_TRUE(pc::CursorShown(s));
}

TEST(TextScreenTest, ControlBytesActAndOthersAreGlyphs) {
  struct Case {
    const char* name;
    int start_column;
    std::uint8_t byte;
    int column_after;
    int row_after;
    bool writes_cell;
  };
  const Case cases[] = {
      {"bell moves nothing", 5, 7, 5, 3, false},
      {"backspace moves left", 5, 8, 4, 3, false},
      {"backspace stops in column 1", 1, 8, 1, 3, false},
      {"line feed moves down only", 5, 10, 5, 4, false},
      {"carriage return goes to column 1", 5, 13, 1, 3, false},
      {"a diamond is a glyph", 5, 4, 6, 3, true},
      {"escape is a glyph", 5, 27, 6, 3, true},
      {"tab is a glyph", 5, 9, 6, 3, true},
      {"NUL is a glyph", 5, 0, 6, 3, true},
      {"column 80 wraps to the next row", 80, 'x', 1, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::TextScreen s = FreshScreen();
    // This must differ from the 0x07 that the reset leaves in the cells, since the attribute is
    // what shows below whether the cell was written.
    s.attribute = 0x1E;
    pc::MoveCursor(s, c.start_column, 3);
    pc::WriteCharacter(s, c.byte);
    EXPECT_EQ(s.cursor_column, c.column_after);
    EXPECT_EQ(s.cursor_row, c.row_after);
    // Taken from the starting column, because a glyph lands where the cursor stood before it moved
    // on.
    const int cell = pc::CellIndex(c.start_column, 3);
    // Comparing the two booleans checks both directions: a glyph must leave 0x1E in the cell, and
    // a control byte must leave the old 0x07.
    EXPECT_EQ(pc::CellAttribute(s, cell) == 0x1E, c.writes_cell);
    if (c.writes_cell) {
      EXPECT_EQ(pc::CellCharacter(s, cell), c.byte);
    }
  }
  pc::TextScreen s = FreshScreen();
  pc::WriteCharacter(s, 7);
  EXPECT_EQ(s.bell_count, 1u);
}

TEST(TextScreenTest, WritingPastTheBottomRowScrollsWithABlankRowInTheCurrentAttribute) {
  pc::TextScreen s = FreshScreen();
  pc::MoveCursor(s, 1, 2);
  pc::WriteCharacter(s, 'A');
  s.attribute = 0x4F;
  // The Z is stored in the last cell first; the wrap to row 26 then scrolls the screen, so the Z
  // ends up in row 24 and the cursor stays on row 25.
  pc::MoveCursor(s, 80, 25);
  pc::WriteCharacter(s, 'Z');
  EXPECT_EQ(s.cursor_column, 1);
  EXPECT_EQ(s.cursor_row, 25);
  EXPECT_EQ(Row(s, 1, 1, 1), "A") << "row 2 moved up to row 1";
  EXPECT_EQ(Row(s, 24, 80, 80), "Z");
  EXPECT_EQ(Row(s, 25, 1, 80), std::string(80, ' '));
  EXPECT_EQ(pc::CellAttribute(s, pc::CellIndex(40, 25)), 0x4F);

  pc::WriteCharacter(s, 10);
  EXPECT_EQ(Row(s, 23, 80, 80), "Z") << "a line feed on the bottom row scrolls too";
}

TEST(TextScreenTest, ACharacterInColumn80FollowedByALineBreakLeavesAnEmptyRow) {
  pc::TextScreen s = FreshScreen();
  pc::MoveCursor(s, 80, 1);
  // The wrap happens as soon as x is stored, not at the next glyph: the cursor goes to column 1 of
  // row 2, the carriage return leaves it there and the line feed takes it to row 3.
  for (std::uint8_t byte : {'x', '\r', '\n'}) pc::WriteCharacter(s, byte);
  EXPECT_EQ(s.cursor_row, 3);
  EXPECT_EQ(s.cursor_column, 1);
}

TEST(TextScreenTest, ClearingUsesTheCurrentAttribute) {
  pc::TextScreen s = FreshScreen();
  s.attribute = 0x1F;
  pc::MoveCursor(s, 10, 5);
  pc::ClearToEndOfRow(s);
  // The clearing starts with the cursor's own cell: column 9 keeps 0x07, columns 10 and 80 get
  // 0x1F, and row 6 is not touched.
  EXPECT_EQ(pc::CellAttribute(s, pc::CellIndex(9, 5)), 0x07);
  EXPECT_EQ(pc::CellAttribute(s, pc::CellIndex(10, 5)), 0x1F);
  EXPECT_EQ(pc::CellAttribute(s, pc::CellIndex(80, 5)), 0x1F);
  EXPECT_EQ(pc::CellAttribute(s, pc::CellIndex(1, 6)), 0x07);
  EXPECT_EQ(s.cursor_column, 10);
  pc::ClearScreen(s);
  EXPECT_EQ(pc::CellAttribute(s, 0), 0x1F);
  EXPECT_EQ(s.cursor_column, 1);
  EXPECT_EQ(s.cursor_row, 1);
}

TEST(TextScreenTest, ScrollingARectangleMovesOnlyItsCells) {
  pc::TextScreen s = FreshScreen();
  for (int row = 1; row <= 25; ++row) {
    pc::MoveCursor(s, 1, row);
    for (int column = 1; column <= 80; ++column) {
      // Fills each row with its own letter, row 1 with A, row 10 with J and row 25 with Y, so a
      // letter tells which row a cell came from.
      pc::WriteCharacter(s, static_cast<std::uint8_t>('A' + row - 1));
      if (row == 25 && column == 79) break;  // keep the screen from scrolling
    }
  }
  // The rectangle is columns 31 to 79 of rows 10 to 22. In row 10, column 30 is outside and keeps
  // its J, while columns 31 and 32 take the K of row 11.
  pc::ScrollRectangleUp(s, 31, 10, 79, 22, 0x00);
  EXPECT_EQ(Row(s, 10, 30, 32), "JKK");
  // Column 79 received the V of row 22; column 80 is just outside and still has the U of row 21.
  EXPECT_EQ(Row(s, 21, 79, 80), "VU");
  EXPECT_EQ(Row(s, 22, 30, 31), "V ");
  EXPECT_EQ(pc::CellAttribute(s, pc::CellIndex(31, 22)), 0x00);
  EXPECT_EQ(Row(s, 9, 31, 31), "I");
  EXPECT_EQ(Row(s, 23, 31, 31), "W");

  // Scrolling back down returns the K to row 11 and the V to row 22, but the J that left at the
  // top is lost, so row 10 comes back blank.
  pc::ScrollRectangleDown(s, 31, 10, 79, 22, 0x07);
  EXPECT_EQ(Row(s, 10, 31, 31), " ");
  EXPECT_EQ(Row(s, 11, 31, 31), "K");
  EXPECT_EQ(Row(s, 22, 31, 31), "V");
}

}  // namespace
