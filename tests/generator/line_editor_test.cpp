// The line editor: its key rules, what it shows, its colours and its cursor.
#include "generator/console/line_editor.h"

#include <gtest/gtest.h>

#include "generator/app/application.h"
#include "generator/console/console.h"
#include "generator/console/idle_animation.h"
#include "pc/host/scripted/scripted_host.h"
#include "pc/machine.h"
#include "tests/support/scripted_run.h"

namespace {

using test_support::AttributeAt;
using test_support::RowText;

constexpr int kColumn = 10;
constexpr int kRow = 20;

// Start is called by the tests themselves because the table test needs a fresh machine for each
// case. It leaves colour 0x78 and a hidden cursor, so a change to white or to a visible cursor can
// only come from EditLine.
class LineEditorTest : public ::testing::Test {
 protected:
  void Start() {
    pc::Boot(host_);
    ResetApplication();
    Application.DelayDivisor = 7;
    ResetIdleAnimation();
    SetCursorShape(pc::kCursorHidden);
    SetBackgroundColour(7);
    SetTextColour(8);
    MoveCursor(kColumn, kRow);
  }
  // The editor's row from its first column, blanks at the end cut off.
  static std::string Shown() {
    std::string text = RowText(pc::Text(), kRow, kColumn, 80);
    // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased and an empty edit compares equal to "".
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  pc::ScriptedHost host_;
};

TEST_F(LineEditorTest, KeysAppendRubOutAndEndTheEdit) {
  struct Case {
    const char* name;
    std::string current;
    std::uint8_t limit;
    std::string keys;  // up to and including the Enter
    std::string result;
  };
  // A text already over its limit refuses new keys but is not cut: "abcdefgh" with limit 5 drops
  // the x, four backspaces leave "abcd", and then y fits. The extended-key string needs its
  // explicit length of 13 because it contains zero bytes.
  const Case cases[] = {
      {"Enter at once keeps the text", "Pale Heron", 24, "\r", "Pale Heron"},
      {"typing appends at the end", "ab", 24, "cd\r", "abcd"},
      {"backspace rubs out from the end", "abc", 24, "\b\bX\r", "aX"},
      {"backspace on an empty text does nothing", "", 24, "\b\b\bok\r", "ok"},
      {"keys past the limit are dropped", "", 4, "abcdef\r", "abcd"},
      {"one backspace frees one place", "abcd", 4, "e\bfg\r", "abcf"},
      {"control codes are ignored", "a", 24, "\x1b\t\x01\x1f\x7f\r", "a\x7f"},
      {"extended keys type their scan codes", "", 24, std::string("\0H\0P\0K\0M\0S\0;\r", 13),
       "HPKMS;"},
      {"bytes 128 to 255 are kept raw", "", 24, "\x80\xE9\xFE\xFF\r", "\x80\xE9\xFE\xFF"},
      {"a longer text is kept until shortened", "abcdefgh", 5, "x\b\b\b\by\r", "abcdy"},
      {"a longer text is returned whole", "abcdefgh", 5, "xyz\r", "abcdefgh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    host_.Type(c.keys);
    EXPECT_EQ(EditLine(c.current, c.limit), c.result);
    EXPECT_EQ(Shown(), c.result) << "the screen shows the edited text";
    EXPECT_FALSE(pc::KeyWaiting()) << "the Enter is read, nothing after it";
  }
}

TEST_F(LineEditorTest, WritesInWhiteOnTheCallersBackgroundAndHidesTheCursorAfter) {
  Start();
  host_.Type("xy\r");
  const std::string result = EditLine("ab", 24);
  EXPECT_EQ(result, "abxy");
  // The loop covers the "ab" passed in as well as the typed "xy", so the existing text must be
  // redrawn in white too, with background 7 kept in the high digit.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(AttributeAt(pc::Text(), kColumn + i, kRow), 0x7F) << i;
  EXPECT_EQ(pc::Text().attribute, 0x7F);
  EXPECT_EQ(pc::Text().cursor_shape, pc::kCursorHidden);
  EXPECT_EQ(pc::Text().cursor_column, kColumn + 4);
}

TEST_F(LineEditorTest, RubbingOutBlanksTheCellInTheCurrentColour) {
  Start();
  host_.Type("\b\r");
  EditLine("ab", 24);
  EXPECT_EQ(RowText(pc::Text(), kRow, kColumn, kColumn + 1), "a ");
  EXPECT_EQ(AttributeAt(pc::Text(), kColumn + 1, kRow), 0x7F);
  EXPECT_EQ(pc::Text().cursor_column, kColumn + 1);
}

TEST_F(LineEditorTest, CursorIsVisibleAndTheAnimationRunsWhileWaiting) {
  Start();
  for (int column = 4; column <= 34; ++column) {
    pc::Text().cells[2 * pc::CellIndex(column, 2)] = 'M';
  }
  // A shift lasts 10,000 microseconds at divisor 7. The key at 95,000 falls inside the tenth shift
  // and is seen when that shift ends at 100,000, which is also the time limit that stops the
  // endless wait.
  host_.TypeAt(95'000, "a").LimitTime(100'000);
  EXPECT_THROW(EditLine("", 24), pc::ScriptExhausted) << "no Enter ever comes";
  EXPECT_EQ(pc::Text().cursor_shape, pc::kCursorVisible);
  EXPECT_EQ(Shown(), "a");
  EXPECT_EQ(RowText(pc::Text(), 2).find('M'), 3u + 10) << "ten shifts before the key";
}

TEST_F(LineEditorTest, BreakWhileEditingEndsTheProgram) {
  Start();
  host_.Type("ab").TypeBreak();
  try {
    EditLine("", 24);
    FAIL() << "the edit went on";
  } catch (const pc::ProgramExit& exit) {
    EXPECT_EQ(exit.code, 255);
  }
  // The typed text stays on the screen with ^C after it, although the exception means EditLine
  // returns no string.
  EXPECT_EQ(Shown(), "ab^C");
}

}  // namespace
