// The skill form in whole runs: each role's questions and their markers, moving over the free
// lines, the answer areas' limits and the question table it leaves for the file.
#include "generator/app/skill_form.h"

#include <gtest/gtest.h>

#include "generator/app/application.h"
#include "generator/console/markup.h"
#include "tests/generator/generator_run.h"
#include "tests/support/scripted_run.h"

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

// Code page 437 codes: 0xAF is the "»" on the selected entry, and 0xFA below is the small middle
// dot on the entries that are not selected.
constexpr std::uint8_t kMarker = 0xAF;
constexpr std::uint8_t kDot = 0xFA;

// Opens the form through menu entry 3 on a fresh scripted host, then types the keys. The time
// limit grows by 20,000 microseconds per character of keys, so 100 characters get 3,000,000 +
// 2,000,000. The screen comes back in the run, but questions and answers are read from the global
// Application, so a test must check those before it starts another run.
generator_run::Run FormAfter(char role, const std::string& keys) {
  pc::ScriptedHost host;
  generator_run::TypeToMenu(host, role).Type(OpenEntry(3) + keys);
  host.LimitTime(3'000'000 + static_cast<pc::Micros>(keys.size()) * 20'000);
  return RunGenerator(host);
}

// Question text starts on column 6 and its marker stands right behind it, so each column is 6 plus
// the question's length: "Modem type and speed?" has 21 characters and gives 27. Changing a
// question's length means changing its column too.
struct RoleQuestions {
  char role;
  const char* questions[6];  // entries 1 to 6 as shown
  int columns[6];            // their marker columns
};

const RoleQuestions kRoles[] = {
    {'1',
     {"Other current affiliations", "How long have you been making ANSI's?",
      "Average time spent on an ANSI?", "Average time spent on ANSI art per month?",
      "Do you do ANSI animation also?", "Program(s) used to edit your ANSI's?"},
     {32, 43, 36, 47, 36, 42}},
    {'2',
     {"Other current affiliations", "How long have you been coding?",
      "Average time spent coding each program?", "Average time spent coding per month?",
      "What type of programs do you usually write?", "What languages do you code in?"},
     {32, 36, 45, 42, 49, 36}},
    {'3',
     {"Other current affiliations", "How long have you been making MOD's?",
      "Average time spent on a MOD?", "Average time spent on MOD composing per month?",
      "What type of music do you usually compose?", "Program(s) used to edit your MOD's?"},
     {32, 42, 34, 52, 48, 41}},
    {'4',
     {"Other current affiliations", "How long have you been making VGA Artwork?",
      "Average time spent on each VGA?", "Average time spent on VGA's per month?",
      "What is your graphics card type and resolution?", "Program(s) used to edit your VGA's?"},
     {32, 48, 37, 44, 53, 41}},
    {'5',
     {"Other current affiliations", "How long have you been writing?",
      "Average time spent on each LIT?", "Average time spent on writing per month?",
      "Highest level of english class that you've taken?",
      "Do you do artwork to compliment your writing?"},
     {32, 37, 37, 46, 55, 51}},
    {'6',
     {"Other current affiliations", "Modem type and speed?", "How often do you call LD?",
      "Do you have InterNet access?", "How many area codes do you call?",
      "What type of boards do you call?"},
     {32, 27, 31, 34, 38, 38}},
};

TEST(SkillFormTest, ShowsTheRolesQuestionsWithTheirDotsAndSetsTheTable) {
  for (const RoleQuestions& r : kRoles) {
    SCOPED_TRACE(r.role);
    const generator_run::Run run = FormAfter(r.role, "");
    const pc::TextScreen& s = run.screen;
    for (int entry = 1; entry <= 6; ++entry) {
      SCOPED_TRACE(entry);
      const int row = 9 + entry;
      const std::string question = r.questions[entry - 1];
      const int column = r.columns[entry - 1];
      EXPECT_EQ(RowText(s, row, 6, column - 1), question);
      EXPECT_EQ(AttributeAt(s, 6, row), 0x71);
      EXPECT_EQ(AttributeAt(s, 7, row), 0x79);
      EXPECT_EQ(AttributeAt(s, 8, row), 0x7F);
      // Entry 1 is selected as soon as the form opens, so it has the bright marker while entries 2
      // to 6 keep the dark grey dot.
      EXPECT_EQ(pc::CellCharacter(s, pc::CellIndex(column, row)), entry == 1 ? kMarker : kDot);
      EXPECT_EQ(AttributeAt(s, column, row), entry == 1 ? 0x7F : 0x78);
      EXPECT_EQ(RowText(s, row, column + 1, 75), std::string(75 - column, ' '));

      const SkillQuestion& q = Application.SkillQuestions[entry - 1];
      // The table keeps at most 44 visible characters of a question. For a longer one, such as the
      // 49 characters of role 5's fifth, the stripped prompt must be exactly the first 44; for a
      // shorter one, whatever follows the question in the prompt is not compared.
      EXPECT_EQ(StripMarkup(q.Prompt).substr(0, question.size()), question.substr(0, 44));
      EXPECT_EQ(q.Column, column);
      // An answer starts two columns behind its marker and may reach column 75. With the marker on
      // 27 it starts on 29 and holds 47 characters, so marker column and length add up to 74.
      EXPECT_EQ(q.Column + q.MaxLength, 74);
    }
    EXPECT_EQ(RowText(s, 19, 6, 78),
              "Write any references, why you want to join, & other relevant info. below\xFA");
    EXPECT_EQ(AttributeAt(s, 6, 19), 0x71);
    EXPECT_EQ(AttributeAt(s, 78, 19), 0x78);
    // The four free lines have no prompt and stand on rows 20 to 23. Their dot is on column 6,
    // which leaves 74 - 6 = 68 characters.
    for (int entry = 7; entry <= 10; ++entry) {
      const SkillQuestion& q = Application.SkillQuestions[entry - 1];
      EXPECT_EQ(q.Prompt, "");
      EXPECT_EQ(q.Column, 6);
      EXPECT_EQ(q.MaxLength, 68);
      EXPECT_EQ(pc::CellCharacter(s, pc::CellIndex(6, 13 + entry)), kDot);
    }
  }
}

// The entry whose marker shows "»", for role 2's marker columns.
int MarkedEntry(const pc::TextScreen& s) {
  // These columns fit role 2 only; with another role's form the checks would look at the wrong
  // cells.
  const int columns[10] = {32, 36, 45, 42, 49, 36, 6, 6, 6, 6};
  int marked = 0;
  for (int entry = 1; entry <= 10; ++entry) {
    const int row = entry <= 6 ? 9 + entry : 13 + entry;
    const int cell = pc::CellIndex(columns[entry - 1], row);
    if (pc::CellCharacter(s, cell) == kMarker) {
      EXPECT_EQ(marked, 0) << "two markers";
      marked = entry;
    } else {
      EXPECT_EQ(pc::CellCharacter(s, cell), kDot) << "entry " << entry;
      EXPECT_EQ(pc::CellAttribute(s, cell), 0x78) << "entry " << entry;
    }
  }
  // Stays 0 when no entry shows the marker, which matches none of the expected entries.
  return marked;
}

TEST(SkillFormTest, MarkerSkipsFromTheLastQuestionToTheFirstFreeLine) {
  struct Case {
    std::string keys;
    int marked;
  };
  // Selection stops at both ends: Up on entry 1 stays there, and eleven Downs end on entry 10. Six
  // Downs go from entry 6 on row 15 straight to entry 7 on row 20. "P" and "H" are also the second
  // bytes DOS returns for the Down and Up arrows; taken as arrows, "PPH" would end on entry 2, so
  // plain letters must not move the marker.
  const Case cases[] = {
      {kUp, 1},
      {Repeat(kDown, 5), 6},
      {Repeat(kDown, 6), 7},
      {Repeat(kDown, 7), 8},
      {Repeat(kDown, 9), 10},
      {Repeat(kDown, 11), 10},
      {Repeat(kDown, 6) + kUp, 6},
      {"PPH", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    const generator_run::Run run = FormAfter('2', c.keys);
    EXPECT_EQ(MarkedEntry(run.screen), c.marked);
    EXPECT_EQ(RowText(run.screen, 19, 6, 10), "Write") << "the heading's row is never selected";
  }
}

TEST(SkillFormTest, AnswersFillTheirAreasUpToColumn75) {
  // Longer than both areas tested here, 47 and 68 characters, so the surplus has to be dropped.
  const std::string long_text(80, 'm');
  // The courier's modem question: marker on column 27, up to 47 characters from column 29.
  const generator_run::Run modem = FormAfter('6', kDown + kEnter + long_text + kEnter);
  EXPECT_EQ(RowText(modem.screen, 11, 29, 75), std::string(47, 'm'));
  EXPECT_NE(pc::CellCharacter(modem.screen, pc::CellIndex(76, 11)), 'm');
  EXPECT_EQ(AttributeAt(modem.screen, 29, 11), 0x78);
  EXPECT_EQ(Application.SkillAnswers[1], std::string(47, 'm'));

  // Nine Downs reach entry 10 on row 23, whose answer runs from column 8 to 75. Answers are
  // indexed from 0, hence SkillAnswers[9].
  const generator_run::Run free_line =
      FormAfter('6', Repeat(kDown, 9) + kEnter + long_text + kEnter);
  EXPECT_EQ(RowText(free_line.screen, 23, 8, 75), std::string(68, 'm'));
  EXPECT_EQ(Application.SkillAnswers[9], std::string(68, 'm'));
}

TEST(SkillFormTest, OpenedAgainItShowsTheQuestionsButNotTheAnswersUntilSelected) {
  // Enter ends an edit without moving on, so the six Downs count from entry 1 and reach entry 7,
  // the first free line. Escape then returns to the menu, where one more Enter opens the form
  // again.
  const std::string fill =
      kEnter + "Corvantis" + kEnter + Repeat(kDown, 6) + kEnter + "hello" + kEnter + kEscape;
  const generator_run::Run again = FormAfter('2', fill + kEnter);
  EXPECT_EQ(MarkedEntry(again.screen), 1);
  EXPECT_EQ(RowText(again.screen, 10, 6, 31), "Other current affiliations");
  EXPECT_EQ(RowText(again.screen, 10, 34, 75), std::string(42, ' '));
  EXPECT_EQ(RowText(again.screen, 20, 8, 75), std::string(68, ' '));

  // The "x" arrives while no answer is being edited, so it must not end up in one. Six Downs then
  // select each entry up to 7, and both stored answers are on screen.
  const generator_run::Run shown = FormAfter('2', fill + kEnter + "x" + Repeat(kDown, 6));
  EXPECT_EQ(RowText(shown.screen, 10, 34, 42), "Corvantis");
  EXPECT_EQ(RowText(shown.screen, 20, 8, 12), "hello");
  EXPECT_EQ(Application.SkillAnswers[0], "Corvantis");
  EXPECT_EQ(Application.SkillAnswers[6], "hello");
}

TEST(SkillFormTest, EscapeWhileEditingIsIgnoredAndTheNextEscapeLeaves) {
  const generator_run::Run run = FormAfter('3', kEnter + "x" + kEscape + "y" + kEnter + kEscape);
  EXPECT_EQ(Application.SkillAnswers[0], "xy");
  EXPECT_NE(RowText(run.screen, 21).find("Skill Infoform [Mandatory]: Filled"), std::string::npos);
}

}  // namespace
