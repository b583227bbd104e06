// Which 24 of the 25 rows a terminal of 24 rows shows.
#include "pc/present/terminal/text_view.h"

#include <gtest/gtest.h>

namespace {

// Rows 2 to 24 get text in every case, so only the two edge rows and the cursor can decide the
// view. Rows and columns count from 1, as in CellIndex.
pc::TextScreen Screen(bool top_row_used, bool bottom_row_used, int cursor_row) {
  pc::TextScreen screen;
  pc::ResetTextScreen(screen);
  for (int row = 2; row <= 24; ++row) screen.cells[2 * pc::CellIndex(5, row)] = 'x';
  if (top_row_used) screen.cells[2 * pc::CellIndex(3, 1)] = 0xDC;
  // Only the attribute changes here, so a row without letters must count as used when its
  // background is coloured.
  if (bottom_row_used) screen.cells[2 * pc::CellIndex(3, 25) + 1] = 0x10;  // a blue blank
  pc::MoveCursor(screen, 1, cursor_row);
  return screen;
}

TEST(TextViewTest, TwentyFourRowsLeaveOutTheTopRowUnlessTheCursorOrTheTextNeedIt) {
  struct Case {
    const char* name;
    bool top_row_used;
    bool bottom_row_used;
    int cursor_row;
    int first_row;
  };
  // The top row, first_row 0, is kept when the cursor is on it, or when it is used and both the
  // bottom row and the cursor do not need row 25.
  const Case cases[] = {
      {"both empty", false, false, 12, 1},
      {"top empty, bottom used", false, true, 12, 1},
      {"both used (a frame's top edge, a credit line)", true, true, 12, 1},
      {"top used, bottom empty (scrolled text)", true, false, 12, 0},
      {"cursor on the top row", false, true, 1, 0},
      {"cursor on the bottom row", true, false, 25, 1},
  };
  for (const Case& c : cases) {
    const pc::TextScreen screen = Screen(c.top_row_used, c.bottom_row_used, c.cursor_row);
    EXPECT_EQ(pc::ChooseTextView(screen, 24), (pc::TextView{c.first_row, 24})) << c.name;
    EXPECT_EQ(pc::ChooseTextView(screen, 25), pc::TextView{}) << c.name;
    EXPECT_EQ(pc::ChooseTextView(screen, 60), pc::TextView{}) << c.name;
  }
}

}  // namespace
