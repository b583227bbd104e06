// Which rows of the 80 x 25 text screen a terminal shows. A terminal of 25 rows or more shows all
// of them; one of 24 rows shows 24, leaving out the top row or the bottom one. The top row goes:
// the generator's screens leave it empty or put the thin top edge of a frame there, and keep their
// prompts, fields and menus well inside. The bottom row goes instead when the cursor stands on the
// top row, or when the top row holds something while the bottom row is empty (text that scrolled
// up). Either way the cursor's row, where the program types and selects, is always shown.
#pragma once

#include "pc/text/text_screen.h"

namespace pc {

// The rows the smallest terminal that shows the text screen has.
inline constexpr int kLeastTextRows = kTextRows - 1;

struct TextView {
  int first_row = 0;  // 0-based
  int rows = kTextRows;

  friend bool operator==(const TextView&, const TextView&) = default;
};

// The rows to show in a terminal of terminal_rows (at least kLeastTextRows).
TextView ChooseTextView(const TextScreen& screen, int terminal_rows);

}  // namespace pc
