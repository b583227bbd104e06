// Showing a stored screen: the clear that comes first, and the whole screen decoded over it.
#include "generator/screens/show_stored_screen.h"

#include <gtest/gtest.h>

#include <array>

#include "generator/console/console.h"
#include "pc/host/scripted/scripted_host.h"
#include "pc/machine.h"
#include "tests/support/scripted_run.h"

namespace {

using test_support::AttributeAt;
using test_support::RowText;

TEST(ShowStoredScreenTest, ClearsToBlackKeepingTheForegroundThenDecodesEveryByte) {
  pc::ScriptedHost host;
  pc::Boot(host);
  for (auto& byte : pc::Text().cells) byte = 0x5A;
  pc::Text().attribute = 0x9E;  // blinking yellow on blue
  MoveCursor(40, 12);

  // Light red "ab", then the next row: a run of three blanks on green and a final "z".
  const std::array<std::uint8_t, 9> screen = {0x0C, 'a', 'b', 0x18, 0x12, 0x19, 2, 0x0F, 'z'};
  ShowStoredScreen(screen);

  const pc::TextScreen& s = pc::Text();
  EXPECT_EQ(RowText(s, 1, 1, 3), "ab ");
  EXPECT_EQ(AttributeAt(s, 1, 1), 0x0C) << "the stream's own colours, from black on black";
  EXPECT_EQ(AttributeAt(s, 3, 1), 0x8E) << "cleared in the console's colour, background black";
  EXPECT_EQ(RowText(s, 2, 1, 5), "   z ");
  EXPECT_EQ(AttributeAt(s, 1, 2), 0x2C);
  EXPECT_EQ(AttributeAt(s, 4, 2), 0x2F) << "the last byte of the screen is decoded";
  EXPECT_EQ(RowText(s, 25), std::string(80, ' '));
  EXPECT_EQ(s.attribute, 0x8E) << "the console's colour is not the stream's";
  EXPECT_EQ(s.cursor_column, 1);
  EXPECT_EQ(s.cursor_row, 1);
}

}  // namespace
