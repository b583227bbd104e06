// The markup writer's escapes and the stripper's 44-character field.
#include "generator/console/markup.h"

#include <gtest/gtest.h>

#include "generator/console/console.h"
#include "generator/console/cp437_text.h"
#include "pc/host/scripted/scripted_host.h"
#include "pc/machine.h"
#include "tests/support/scripted_run.h"

namespace {

using test_support::AttributeAt;
using test_support::RowText;

class MarkupTest : public ::testing::Test {
 protected:
  void SetUp() override { pc::Boot(host_); }
  const pc::TextScreen& Screen() { return pc::Text(); }
  pc::ScriptedHost host_;
};

// Only as many cells are checked for colour as attributes has entries. Cursor columns count from
// 1, so a text showing two characters from column 1 ends with the cursor at 3.
struct WriteCase {
  const char* name;
  const char* text;             // source form, escapes in braces
  std::uint8_t attribute_before;
  const char* shown;            // row 1 from column 1
  std::vector<std::uint8_t> attributes;  // of the shown cells
  std::uint8_t attribute_after;
  int cursor_column_after;
};

TEST_F(MarkupTest, WritesCharactersAndCarriesOutEscapes) {
  // {!} sets a blink offset that shows only once a text colour follows: from 0x07, {!}{E} gives
  // 0x8E, and {d} then replaces just the background digit, giving 0xBE. In the backspace case r
  // overwrites q. The middle dot's expected text is split in two literals because \xFA would
  // otherwise take the b as another hex digit.
  const WriteCase cases[] = {
      {"empty text changes nothing", "", 0x1E, "", {}, 0x1E, 1},
      {"text colour keeps background", "{C}a", 0x10, "a", {0x1C}, 0x1C, 2},
      {"hex colours", "{0}a{9}b{A}c{F}d", 0x07, "abcd", {0x00, 0x09, 0x0A, 0x0F}, 0x0F, 5},
      {"background keeps foreground and blink", "{!}{E}a{d}b", 0x07, "ab", {0x8E, 0xBE}, 0xBE, 3},
      {"blink for the rest of the text", "{!}{C}x{xAD}{C}y", 0x07, "xy", {0x8C, 0x0C}, 0x0C, 3},
      {"blink alone changes nothing", "{!}a{xAD}b", 0x07, "ab", {0x07, 0x07}, 0x07, 3},
      {"unknown codes do nothing", "{G}a{i}b{Z}c", 0x07, "abc", {0x07, 0x07, 0x07}, 0x07, 4},
      {"backspace moves and erases nothing", "pq{<}r", 0x07, "pr", {0x07, 0x07}, 0x07, 3},
      {"middle dot is shown", "a·b", 0x07, "a\xFA" "b", {0x07, 0x07, 0x07}, 0x07, 4},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp boots only once per test, so each case boots again to start at row 1, column 1 without
    // the text of the case before.
    pc::Boot(host_);
    pc::Text().attribute = c.attribute_before;
    WriteMarkup(Markup(c.text));
    const std::string shown(c.shown);
    EXPECT_EQ(RowText(Screen(), 1, 1, static_cast<int>(shown.size())), shown);
    for (std::size_t i = 0; i < c.attributes.size(); ++i) {
      EXPECT_EQ(AttributeAt(Screen(), static_cast<int>(i) + 1, 1), c.attributes[i]) << i;
    }
    EXPECT_EQ(Screen().attribute, c.attribute_after);
    EXPECT_EQ(Screen().cursor_column, c.cursor_column_after);
  }
}

TEST_F(MarkupTest, BlinkOffsetStartsAgainWithEveryText) {
  WriteMarkup(Markup("{!}{C}x"));
  // The current attribute is still 0x8C here. Setting a text colour rewrites the blink bit from
  // this call's own offset, which is zero, so the result is 0x0C.
  WriteMarkup(Markup("{C}z"));
  EXPECT_EQ(AttributeAt(Screen(), 1, 1), 0x8C);
  EXPECT_EQ(AttributeAt(Screen(), 2, 1), 0x0C);
}

TEST_F(MarkupTest, ConsoleActions) {
  WriteMarkup(Markup("{b}{*}"));
  EXPECT_EQ(AttributeAt(Screen(), 80, 25), 0x17) << "clear uses the current colours";
  WriteMarkup(Markup("ab{>}cd"));
  EXPECT_EQ(RowText(Screen(), 1, 1, 2), "ab");
  EXPECT_EQ(RowText(Screen(), 2, 1, 2), "cd");
  // The steps of this test build on each other. Back at the top left, x overwrites the a, and {&}
  // has to remove the b left in column 2. The foreground 7 is still in force, so {f} gives 0x57.
  pc::MoveCursor(pc::Text(), 1, 1);
  WriteMarkup(Markup("{f}x{&}"));
  EXPECT_EQ(RowText(Screen(), 1, 1, 3), "x  ");
  EXPECT_EQ(AttributeAt(Screen(), 2, 1), 0x57);
  EXPECT_EQ(Screen().cursor_column, 2) << "clear to end of row leaves the cursor";
}

TEST_F(MarkupTest, EndEscapeStopsTheProgramWithCodeZero) {
  try {
    WriteMarkup(Markup("ab{xFE}cd"));
    FAIL() << "the program should have ended";
  } catch (const pc::ProgramExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  // What stood before the escape has already been written when the program ends, and "cd" is not
  // reached.
  EXPECT_EQ(RowText(Screen(), 1, 1, 4), "ab  ");
}

TEST_F(MarkupTest, LoneEscapeAtTheEndIsIgnored) {
  // The string bypasses Markup and ends in the raw escape byte 0xE9 with no code after it, so the
  // writer must not read past the end.
  WriteMarkup(std::string("ab\xE9", 3));
  EXPECT_EQ(RowText(Screen(), 1, 1, 3), "ab ");
}

TEST(StripMarkupTest, FlattensIntoFortyFourCharacters) {
  struct Case {
    const char* text;
    std::string expected;
  };
  // The result is padded or cut to 44 characters, counted after the escapes and middle dots are
  // gone: the 30 characters of the first question get 14 blanks, and the second is cut inside
  // "resolution". Leading blanks are kept.
  const Case cases[] = {
      {"", std::string(44, ' ')},
      {"{h}{1}H{9}o{F}w long have you been coding?{8}·",
       "How long have you been coding?" + std::string(14, ' ')},
      {"{h}{1}W{9}h{F}at is your graphics card type and resolution?{8}·",
       "What is your graphics card type and resoluti"},
      {"  a·b  ", "  ab  " + std::string(38, ' ')},
      {"01234567890123456789012345678901234567890123456789",
       "01234567890123456789012345678901234567890123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string stripped = StripMarkup(Markup(c.text));
    EXPECT_EQ(stripped.size(), 44u);
    EXPECT_EQ(stripped, c.expected);
  }
  EXPECT_EQ(StripMarkup(std::string("ab\xE9", 3)), "ab" + std::string(42, ' '));
}

}  // namespace
