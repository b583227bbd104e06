// The cell effects: the two shifts, their pacing, and the two recolourings.
#include "generator/console/region_effects.h"

#include <gtest/gtest.h>

#include "generator/app/application.h"
#include "pc/host/scripted/scripted_host.h"
#include "pc/machine.h"
#include "tests/support/scripted_run.h"

namespace {

using test_support::AttributeAt;
using test_support::RowText;

// Checks the console's cell effects directly on the text screen, without running the program. The
// shifts move a block of cells by one column and pause as they go, and the recolourings replace
// attributes according to a cycle number. Tests write characters and attributes into the cells,
// call an effect and compare the cells, or read the host's virtual clock before and after to
// measure the pauses. The screen and the delay divisor are global, so each test starts from a
// fresh boot and reset.
class RegionEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::Boot(host_);
    ResetApplication();
    // Set after the reset, so that the pacing tests do not depend on whatever value the reset
    // leaves.
    Application.DelayDivisor = 7;
  }
  static void SetAttribute(int column, int row, std::uint8_t attribute) {
    // A cell takes two bytes, the character at the even offset and its attribute at the odd one.
    // Columns and rows count from 1.
    pc::Text().cells[2 * pc::CellIndex(column, row) + 1] = attribute;
  }
  // A shape in screen rows 2 to 6, columns 4 to 34: a different letter in every column.
  static void DrawShape() {
    for (int row = 2; row <= 6; ++row) {
      for (int column = 4; column <= 34; ++column) {
        const int cell = pc::CellIndex(column, row);
        // The letters repeat after 26 columns: column 4 is A, 29 is Z and 34 is E. Attributes
        // alternate between odd and even columns, so a shift by one column that left them behind
        // would show.
        pc::Text().cells[2 * cell] = static_cast<std::uint8_t>('A' + (column - 4) % 26);
        pc::Text().cells[2 * cell + 1] = static_cast<std::uint8_t>(column % 2 ? 0x09 : 0x01);
      }
    }
  }
  pc::ScriptedHost host_;
};

TEST_F(RegionEffectsTest, ShiftsMoveTheRectangleAndLeaveTheEdgeColumnDoubled) {
  DrawShape();
  const std::string shape = RowText(pc::Text(), 2, 4, 34);
  const pc::TextCells before = pc::Text().cells;

  // The second argument lies one above the first row moved: 1 with a count of 5 moves rows 2 to 6.
  // The outer two arguments bound the columns.
  ShiftCellsRight(2, 1, 75, 5);
  for (int row = 2; row <= 6; ++row) {
    EXPECT_EQ(RowText(pc::Text(), row, 5, 35), shape) << row;
    EXPECT_EQ(RowText(pc::Text(), row, 3, 4), "  ") << "column 3 unchanged, column 4 a copy of it";
  }
  // Column 5 held 0x09 before the shift and now has the 0x01 of column 4.
  EXPECT_EQ(AttributeAt(pc::Text(), 5, 2), 0x01) << "attributes travel with the characters";
  EXPECT_EQ(AttributeAt(pc::Text(), 4, 2), AttributeAt(pc::Text(), 3, 2));

  // Starts at 1 because one shift is already done. Forty in all move columns 4 to 34 to 44 to 74.
  for (int i = 1; i < 40; ++i) ShiftCellsRight(2, 1, 75, 5);
  EXPECT_EQ(RowText(pc::Text(), 2, 44, 74), shape);
  EXPECT_EQ(RowText(pc::Text(), 6, 44, 74), shape);
  for (int i = 0; i < 40; ++i) ShiftCellsLeft(2, 1, 75, 5);
  // Holds because the cells around the shape are blank, so the copies left at the edges lose
  // nothing.
  EXPECT_EQ(pc::Text().cells, before) << "40 shifts back restore the rows exactly";
}

TEST_F(RegionEffectsTest, ShiftsTouchOnlyTheirRows) {
  for (int column = 1; column <= 80; ++column) {
    pc::Text().cells[2 * pc::CellIndex(column, 1)] = 'r';
    pc::Text().cells[2 * pc::CellIndex(column, 7)] = 's';
  }
  DrawShape();
  for (int row = 2; row <= 6; ++row) {
    for (int column : {1, 78, 79, 80}) pc::Text().cells[2 * pc::CellIndex(column, row)] = 'z';
  }
  // Unequal counts take the shape past its starting place, so both edges of the moved area are
  // tried against the markers.
  for (int i = 0; i < 3; ++i) ShiftCellsRight(2, 1, 75, 5);
  for (int i = 0; i < 5; ++i) ShiftCellsLeft(2, 1, 75, 5);
  EXPECT_EQ(RowText(pc::Text(), 1), std::string(80, 'r'));
  EXPECT_EQ(RowText(pc::Text(), 7), std::string(80, 's'));
  for (int row = 2; row <= 6; ++row) {
    EXPECT_EQ(RowText(pc::Text(), row, 1, 1) + RowText(pc::Text(), row, 78, 80), "zzzz")
        << "columns 1 and 78 to 80 lie outside both shifts";
  }
}

TEST_F(RegionEffectsTest, ShiftsPauseOneMillisecondPerColumnDivisibleByTheDivisor) {
  struct Case {
    std::uint8_t divisor;
    std::uint8_t first_column;
    std::uint8_t last_column;
    int pauses;
  };
  // Between columns 2 and 75 the multiples of 7 run from 7 to 70, which gives 10 pauses. Columns 8
  // to 13 lie between two multiples and give none, and neither does a range whose first column is
  // past its last.
  const Case cases[] = {
      {7, 2, 75, 10}, {6, 2, 75, 12}, {1, 2, 75, 74}, {7, 8, 13, 0}, {7, 40, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << int(c.divisor) << " " << int(c.first_column) << ".." << int(c.last_column));
    Application.DelayDivisor = c.divisor;
    const pc::Micros start = host_.NowMicros();
    ShiftCellsRight(c.first_column, 1, c.last_column, 5);
    // The block has five rows, yet the pauses are counted once per column and not once per row.
    EXPECT_EQ(host_.NowMicros() - start, c.pauses * 1000);
    const pc::Micros middle = host_.NowMicros();
    ShiftCellsLeft(c.first_column, 1, c.last_column, 5);
    EXPECT_EQ(host_.NowMicros() - middle, c.pauses * 1000);
  }
}

TEST_F(RegionEffectsTest, EmptyRangeChangesNothing) {
  DrawShape();
  const pc::TextCells before = pc::Text().cells;
  // A first column beyond the last is an empty range and must not wrap around.
  ShiftCellsRight(40, 1, 39, 5);
  ShiftCellsLeft(40, 1, 39, 5);
  ShiftCellsRight(2, 5, 75, 1);  // no rows: only the pauses
  EXPECT_EQ(pc::Text().cells, before);
}

TEST_F(RegionEffectsTest, SwapShadesExchangesThePairOfTheCycleFromRowEight) {
  struct Case {
    std::uint8_t cycle;
    std::uint8_t before;
    std::uint8_t after;
  };
  // The whole attribute byte has to match. In cycle 4, 0x0C and 0x04 change places, but 0x4C stays
  // because of its red background, and 0x87 stays in cycle 9 because of its blink bit. Cycle 12
  // has no pair and changes nothing.
  const Case cases[] = {
      {0, 0x01, 0x09},  {2, 0x09, 0x01}, {4, 0x0C, 0x04}, {4, 0x04, 0x0C},
      {4, 0x4C, 0x4C},  {4, 0x01, 0x01}, {7, 0x0D, 0x05}, {9, 0x07, 0x0F},
      {11, 0x0F, 0x07}, {9, 0x87, 0x87}, {9, 0x77, 0x77}, {12, 0x01, 0x01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cycle " << int(c.cycle) << " on " << int(c.before));
    pc::Boot(host_);
    for (int row : {7, 8, 25}) SetAttribute(40, row, c.before);
    // The last cell of row 7 comes directly before the first one recoloured, so it catches a start
    // that is one cell early.
    SetAttribute(80, 7, c.before);
    SwapShades(c.cycle);
    EXPECT_EQ(AttributeAt(pc::Text(), 40, 8), c.after);
    EXPECT_EQ(AttributeAt(pc::Text(), 40, 25), c.after);
    EXPECT_EQ(AttributeAt(pc::Text(), 40, 7), c.before) << "rows 1 to 7 keep their shading";
    EXPECT_EQ(AttributeAt(pc::Text(), 80, 7), c.before);
  }
}

TEST_F(RegionEffectsTest, SwapShadesTwiceRestoresTheScreen) {
  for (int cell = 0; cell < pc::kTextCellCount; ++cell) {
    pc::Text().cells[2 * cell] = static_cast<std::uint8_t>(cell);
    // Multiplying by 7 runs through all 256 attribute values in any 256 neighbouring cells, so
    // every pair occurs below row 7 in each cycle.
    pc::Text().cells[2 * cell + 1] = static_cast<std::uint8_t>(cell * 7);
  }
  const pc::TextCells before = pc::Text().cells;
  const pc::Micros start = host_.NowMicros();
  // The first call must change something, or the second would restore the screen trivially.
  for (std::uint8_t cycle = 0; cycle < 12; ++cycle) {
    SwapShades(cycle);
    EXPECT_NE(pc::Text().cells, before) << int(cycle);
    SwapShades(cycle);
    EXPECT_EQ(pc::Text().cells, before) << int(cycle);
  }
  EXPECT_EQ(host_.NowMicros(), start) << "no pauses";
}

TEST_F(RegionEffectsTest, NextColourPairTurnsThePairOnScreenIntoTheNextFromRowTwo) {
  struct Case {
    std::uint8_t cycle;
    std::uint8_t before;
    std::uint8_t after;
  };
  // Cycles 3, 6, 9 and 12 each turn one pair into the next, and 12 leads from 0x07 and 0x0F back
  // to 0x01 and 0x09. Other cycles change nothing, nor do colours outside the current pair, such
  // as 0x04 in cycle 3. The pair reached at 3 is the one SwapShades exchanges in cycle 4.
  const Case cases[] = {
      {3, 0x01, 0x04},  {3, 0x09, 0x0C},  {6, 0x04, 0x05},  {6, 0x0C, 0x0D}, {9, 0x05, 0x07},
      {9, 0x0D, 0x0F},  {12, 0x07, 0x01}, {12, 0x0F, 0x09}, {3, 0x04, 0x04}, {12, 0x7F, 0x7F},
      {12, 0x17, 0x17}, {4, 0x01, 0x01},  {0, 0x07, 0x07},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cycle " << int(c.cycle) << " on " << int(c.before));
    pc::Boot(host_);
    for (int row : {1, 2, 25}) SetAttribute(1, row, c.before);
    // The last cell of row 1 borders on the recoloured area, as in the SwapShades test.
    SetAttribute(80, 1, c.before);
    NextColourPair(c.cycle);
    EXPECT_EQ(AttributeAt(pc::Text(), 1, 2), c.after);
    EXPECT_EQ(AttributeAt(pc::Text(), 1, 25), c.after);
    EXPECT_EQ(AttributeAt(pc::Text(), 1, 1), c.before) << "row 1 keeps its colours";
    EXPECT_EQ(AttributeAt(pc::Text(), 80, 1), c.before);
  }
}

}  // namespace
