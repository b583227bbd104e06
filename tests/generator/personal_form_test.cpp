// The personal form in whole runs: the marker, moving between fields, editing, the answer areas'
// limits and what the form shows when it is opened again.
#include "generator/app/personal_form.h"

#include <gtest/gtest.h>

#include "generator/app/application.h"
#include "tests/generator/generator_run.h"
#include "tests/support/scripted_run.h"
#include "tests/support/terminal_typing.h"

namespace {

using generator_run::kDown;
using generator_run::kEnter;
using generator_run::kEscape;
using generator_run::kUp;
using generator_run::OpenEntry;
using generator_run::Repeat;
using generator_run::RunGenerator;
using test_support::AttributeAt;
using test_support::RowText;
using test_support::TypedAtTerminal;

constexpr std::uint8_t kMarker = 0xAF;
constexpr std::uint8_t kDot = 0xFA;

// The marker cell shows a dot until its field is selected. The answer area starts two columns to
// its right, leaving one cell between them.
struct Field {
  int row;
  int marker_column;
  int last_column;  // of the answer area
};
// Fields 1 to 5 are in the upper box, where answers end at column 36, and fields 6 to 10 in the
// lower box, where they end at column 75. Tests number the fields from 1, so field n is entry n -
// 1.
const Field kFields[10] = {{10, 11, 36}, {11, 15, 36}, {12, 19, 36}, {13, 11, 36}, {14, 14, 36},
                           {18, 13, 75}, {19, 16, 75}, {20, 23, 75}, {21, 35, 75}, {22, 36, 75}};

// The run after the personal form was opened and the keys typed.
generator_run::Run FormAfter(const std::string& keys) {
  pc::ScriptedHost host;
  generator_run::TypeToMenu(host).Type(OpenEntry(2) + keys);
  // The limit is virtual time: 3 seconds plus 20 ms for each byte of keys, so an arrow, being two
  // bytes, adds 40 ms. Long scripts such as the 80-letter answers get more time.
  host.LimitTime(3'000'000 + static_cast<pc::Micros>(keys.size()) * 20'000);
  return RunGenerator(host);
}

// The field whose marker cell shows "»" (1-based), checking that every other shows its dot.
int MarkedField(const pc::TextScreen& s) {
  // Stays 0 when no field is marked. The checks do not stop the loop, so with two markers the
  // later field is returned.
  int marked = 0;
  for (int n = 0; n < 10; ++n) {
    const Field& f = kFields[n];
    const std::uint8_t character = pc::CellCharacter(s, pc::CellIndex(f.marker_column, f.row));
    if (character == kMarker) {
      EXPECT_EQ(AttributeAt(s, f.marker_column, f.row), 0x7F) << "the marker is white on grey";
      EXPECT_EQ(marked, 0) << "two markers";
      marked = n + 1;
    } else {
      EXPECT_EQ(character, kDot) << "field " << n + 1;
      EXPECT_EQ(AttributeAt(s, f.marker_column, f.row), 0x78) << "field " << n + 1;
    }
  }
  return marked;
}

std::string AnswerArea(const pc::TextScreen& s, int field) {
  const Field& f = kFields[field - 1];
  return RowText(s, f.row, f.marker_column + 2, f.last_column);
}

std::string Blanks(int field) {
  const Field& f = kFields[field - 1];
  // The width matches the range AnswerArea reads: field 1 covers columns 13 to 36, and 36 - 11 - 1
  // = 24.
  return std::string(f.last_column - f.marker_column - 1, ' ');
}

TEST(PersonalFormTest, OpensWithTheMarkerOnTheFirstFieldAndEmptyAreas) {
  const generator_run::Run run = FormAfter("");
  // The run must have stopped because the script ran out with the form waiting for a key. Had the
  // program ended, the screen would not be the form's.
  ASSERT_FALSE(run.ended);
  EXPECT_EQ(MarkedField(run.screen), 1);
  for (int field = 1; field <= 10; ++field) EXPECT_EQ(AnswerArea(run.screen, field), Blanks(field));
  // The hidden cursor rests on the marker cell of field 1.
  EXPECT_EQ(run.screen.cursor_column, 11);
  EXPECT_EQ(run.screen.cursor_row, 10);
  EXPECT_EQ(run.screen.cursor_shape, pc::kCursorHidden);
}

TEST(PersonalFormTest, ExtendedArrowsMoveTheMarkerWithoutWrapping) {
  struct Case {
    std::string keys;
    int marked;
  };
  const Case cases[] = {
      {kDown, 2},
      {kUp, 1},
      {Repeat(kDown, 9), 10},
      {Repeat(kDown, 12), 10},
      {Repeat(kDown, 4) + kUp, 4},
      {"HPx\t", 1},           // plain letters and other keys do not move it
      {Repeat(kDown, 5), 6},  // from the upper box straight to the lower one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    EXPECT_EQ(MarkedField(FormAfter(c.keys).screen), c.marked);
  }
}

TEST(PersonalFormTest, EnterEditsTheSelectedAnswerAndShowsItInDarkGrey) {
  const generator_run::Run run =
      FormAfter(kDown + kEnter + "Sam Pale" + kEnter + kDown + kEnter + "1975" + kEnter);
  EXPECT_EQ(MarkedField(run.screen), 3);
  EXPECT_EQ(AnswerArea(run.screen, 2), "Sam Pale" + std::string(12, ' '));
  EXPECT_EQ(AnswerArea(run.screen, 3), "1975" + std::string(12, ' '));
  // Columns 17 and 21 are the first cells of the two answers. The line editor writes in white,
  // 0x7F, so 0x78 shows that the form draws the answer again after the edit.
  EXPECT_EQ(AttributeAt(run.screen, 17, 11), 0x78);
  EXPECT_EQ(AttributeAt(run.screen, 21, 12), 0x78);
  // The answers are read from the global Application, which outlives the run. Check them before
  // the next FormAfter call, which runs the program again on the same object.
  EXPECT_EQ(Application.PersonalAnswers[1], "Sam Pale");
  EXPECT_EQ(Application.PersonalAnswers[2], "1975");
  EXPECT_EQ(Application.PersonalAnswers[0], "");
}

TEST(PersonalFormTest, AnswersEndAtTheLastColumnOfTheirArea) {
  // Eighty letters overfill even the widest area, field 6 with 75 - 13 - 1 = 61 places, so each
  // field's own limit does the cutting.
  const std::string long_text(80, 'w');
  for (int field = 1; field <= 10; ++field) {
    SCOPED_TRACE(field);
    const Field& f = kFields[field - 1];
    const generator_run::Run run =
        FormAfter(Repeat(kDown, field - 1) + kEnter + long_text + kEnter);
    const int length = f.last_column - f.marker_column - 1;
    EXPECT_EQ(AnswerArea(run.screen, field), std::string(length, 'w'));
    // The cell after the area may hold anything the form draws there, so the test only rules out a
    // letter of the answer.
    EXPECT_NE(pc::CellCharacter(run.screen, pc::CellIndex(f.last_column + 1, f.row)), 'w');
  }
}

TEST(PersonalFormTest, EscapeWhileEditingIsIgnoredAndTheNextEscapeLeaves) {
  // If the first Escape ended the edit, the c would not reach the answer and "ab" would be stored.
  const generator_run::Run run = FormAfter(kEnter + "ab" + kEscape + "c" + kEnter + kEscape);
  EXPECT_EQ(Application.PersonalAnswers[0], "abc");
  EXPECT_NE(RowText(run.screen, 20).find("Personal Infoform [Mandatory]: Filled"),
            std::string::npos)
      << "back in the menu";
}

TEST(PersonalFormTest, OpenedAgainTheAreasAreEmptyUntilAFieldIsSelected) {
  // The closing Escape returns to the menu with entry 2 still highlighted, so the single Enter
  // added after fill opens the form again.
  const std::string fill = kEnter + "Heron" + kEnter + kDown + kEnter + "Sam" + kEnter + kEscape;
  const generator_run::Run again = FormAfter(fill + kEnter);
  EXPECT_EQ(MarkedField(again.screen), 1) << "the form starts on field 1 again";
  EXPECT_EQ(AnswerArea(again.screen, 1), Blanks(1));
  EXPECT_EQ(AnswerArea(again.screen, 2), Blanks(2));

  // Neither field is edited this time: a key that does nothing else and then a Down are enough for
  // both stored answers to appear.
  const generator_run::Run shown = FormAfter(fill + kEnter + "x" + kDown);
  EXPECT_EQ(AnswerArea(shown.screen, 1), "Heron" + std::string(19, ' '));
  EXPECT_EQ(AnswerArea(shown.screen, 2), "Sam" + std::string(17, ' '));

  // After reopening, two Enters open and close field 1 unchanged. In field 2 the editor starts
  // from the stored "Sam", so typing "uel" gives "Samuel".
  FormAfter(fill + kEnter + kEnter + kEnter + kDown + kEnter + "uel" + kEnter);
  EXPECT_EQ(Application.PersonalAnswers[0], "Heron") << "Enter at once keeps the answer";
  EXPECT_EQ(Application.PersonalAnswers[1], "Samuel") << "the stored answer is offered";
}

}  // namespace

// Keys as a terminal sends them: Ctrl+J (a line feed) is no Enter, Alt+X (Esc x) is no Escape,
// and a letter CP437 lacks is typed as its base letter.
TEST(PersonalFormTest, TerminalKeysActAsThePcKeysTheyStandFor) {
  const generator_run::Run line_feed = FormAfter(kEnter + TypedAtTerminal("a\nb\r"));
  EXPECT_EQ(Application.PersonalAnswers[0], "ab");
  EXPECT_EQ(MarkedField(line_feed.screen), 1);

  // Had the Esc byte counted as Escape, the form would have closed and the Down would have gone to
  // the menu, where MarkedField finds no form markers.
  const generator_run::Run alt_x = FormAfter(TypedAtTerminal("\x1bx") + kDown);
  ASSERT_FALSE(alt_x.ended);
  EXPECT_EQ(MarkedField(alt_x.screen), 2) << "still in the form after Alt+X";

  // The two bytes \xc3\xa3 are one UTF-8 letter, an a with a tilde, and must arrive as a single
  // plain a.
  FormAfter(kEnter + TypedAtTerminal("S\xc3\xa3o Paulo\r"));
  EXPECT_EQ(Application.PersonalAnswers[0], "Sao Paulo");
}
