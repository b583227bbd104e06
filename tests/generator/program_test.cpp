// Whole runs of the generator on the scripted host: role selection, the save step, the closing
// screen and the files they leave.
#include <gtest/gtest.h>

#include <string>

#include "generator/app/program_sequence.h"
#include "generator/console/cp437_text.h"
#include "pc/text/cp437.h"
#include "tests/generator/expected_application.h"
#include "tests/support/scripted_run.h"
#include "tests/support/small_filesystem.h"
#include "tests/support/terminal_typing.h"

namespace {

using test_support::AttributeAt;
using test_support::ReadFile;
using test_support::RowText;

// Keys that lead from the role's confirmation to the abbreviation prompt: any key at the title,
// then Down three times to the menu's Exit and Enter.
const std::string kToTheSaveStep(" \0P\0P\0P\r", 8);

// The -1 is no exit code expected by a test here, so a result that was never filled in cannot pass
// for a finished run.
struct RunResult {
  int exit_code = -1;
  pc::TextScreen screen{};
};

// Unlike generator_run::RunGenerator, this lets pc::ScriptExhausted through, and the caller then
// gets no result. Tests that stop in the middle of a screen catch it themselves and read
// pc::Text() directly.
RunResult RunGenerator(pc::ScriptedHost& host) {
  RunResult run;
  run.exit_code = pc::RunProgram(host, GeneratorMain).code;
  run.screen = pc::Text();
  return run;
}

// A run that picks the role, passes the program's middle and types the abbreviation.
pc::ScriptedHost ApplicationScript(char role, const std::string& abbreviation) {
  // Covers a run from start to end without opening a form: role, the key that loads the program,
  // the way to the save step, the abbreviation with Enter, and the key that leaves the closing
  // screen. For '2' and "PH" that saves PH-CODER.APP.
  pc::ScriptedHost host;
  host.Type(std::string(1, role)).Type("x").Type(kToTheSaveStep);
  host.Type(abbreviation + "\r").Type(" ");
  return host;
}

// Leading spaces stay, so the indent is still compared. On a blank row nothing is found, and npos
// + 1 wraps to 0, which erases the whole text and gives "".
std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class GeneratorRunTest : public ::testing::Test {
 protected:
  // One directory for a whole test, so runs made in a loop share it.
  test_support::TemporaryDirectory directory_;
};

// No key is typed, so the script runs out at the first prompt and leaves the role screen to be
// examined.
TEST_F(GeneratorRunTest, RoleSelectionScreenIsLaidOutInItsColours) {
  pc::ScriptedHost host;
  RunResult run;
  try {
    RunGenerator(host);
  } catch (const pc::ScriptExhausted&) {
    // The call above threw before returning a result, so the screen is fetched here. Had the
    // program ended instead, run.screen would stay empty and the checks would fail.
    run.screen = pc::Text();
  }
  const pc::TextScreen& s = run.screen;
  EXPECT_EQ(Trimmed(RowText(s, 1)), "");
  EXPECT_NE(RowText(s, 2).find("Marrowlight"), std::string::npos);
  EXPECT_EQ(Trimmed(RowText(s, 3)), "");
  EXPECT_EQ(Trimmed(RowText(s, 4)),
            " Before the program is loaded, it needs to know what you are applying to");
  EXPECT_EQ(Trimmed(RowText(s, 5)), " MLT as (Coder, Ansi Artist, etc.) ...");
  EXPECT_EQ(Trimmed(RowText(s, 7)), " Please select one of the following.");
  const char* labels[] = {"ANSI Artist", "Coder", "Musician", "VGA Artist", "LIT Writer", "Courier"};
  // With i = 0 this is row 9, "    1. ANSI Artist": four spaces put the digit in column 5, the
  // full stop in 6 and the label in 8.
  for (int i = 0; i < 6; ++i) {
    const int row = 9 + i;
    EXPECT_EQ(Trimmed(RowText(s, row)), "    " + std::to_string(i + 1) + ". " + labels[i]);
    EXPECT_EQ(AttributeAt(s, 5, row), 0x0F) << "digit in white";
    EXPECT_EQ(AttributeAt(s, 6, row), 0x08) << "full stop in dark grey";
    EXPECT_EQ(AttributeAt(s, 8, row), 0x07) << "label in light grey";
  }
  EXPECT_EQ(Trimmed(RowText(s, 15)), "");
  // Compared untrimmed, because the space in column 26 is part of the prompt and the cursor waits
  // right behind it in column 27. Below, column 2 is the Y, column 19 the space after the 1, and
  // column 25 the question mark.
  EXPECT_EQ(RowText(s, 16, 1, 26), " Your selection (1 - 6) ? ");
  EXPECT_EQ(AttributeAt(s, 2, 16), 0x03);
  EXPECT_EQ(AttributeAt(s, 19, 16), 0x0F);
  EXPECT_EQ(AttributeAt(s, 25, 16), 0x0B);
  EXPECT_EQ(s.cursor_column, 27);
  EXPECT_EQ(s.cursor_row, 16);
}

// The digits 0 and 7 lie just outside the valid range. The extended key then sends 0 and 0x33; the
// 0 is ignored like the others, but 0x33 is also the character 3, so it selects the musician's
// role.
TEST_F(GeneratorRunTest, IgnoredKeysChangeNothingAndTheScanCodeOfAnExtendedKeyCounts) {
  pc::ScriptedHost host;
  host.Type("07aZ\r\x1b").Type(std::string("\0\x33", 2));  // a scan code of 51 picks role 3
  try {
    RunGenerator(host);
  } catch (const pc::ScriptExhausted&) {
  }
  const pc::TextScreen& s = pc::Text();
  EXPECT_EQ(Trimmed(RowText(s, 16)), " Thank you.  You are applying to MLT as a MOD Composer.");
  // Column 43 is the M of "MOD", after the article.
  EXPECT_EQ(AttributeAt(s, 43, 16), 0x0B) << "role words in light cyan";
  EXPECT_EQ(Trimmed(RowText(s, 18)), " Press any key to load the program.");
}

// Escape followed by n is how a terminal sends Alt+N. The key's scan code is 0x31, the character
// 1, so it counts as choosing role 1.
TEST_F(GeneratorRunTest, AltNAtTheRolePromptPicksTheFirstRoleByItsScanCode) {
  pc::ScriptedHost host;
  host.Type(test_support::TypedAtTerminal("\x1bn"));
  try {
    RunGenerator(host);
  } catch (const pc::ScriptExhausted&) {
  }
  EXPECT_EQ(Trimmed(RowText(pc::Text(), 16)),
            " Thank you.  You are applying to MLT as an Ansi Artist.");
}

TEST_F(GeneratorRunTest, ConfirmationUsesTheRolesWords) {
  struct Case {
    char role;
    const char* sentence_end;
  };
  // The article belongs to the role's words, and only role 1 takes "an". The words also differ
  // from the list above the prompt: role 3 is "Musician" there and "MOD Composer" here.
  const Case cases[] = {{'1', "an Ansi Artist."}, {'2', "a Coder."},      {'3', "a MOD Composer."},
                        {'4', "a VGA Artist."},   {'5', "a LIT Writer."}, {'6', "a Courier."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    pc::ScriptedHost host;
    host.Type(std::string(1, c.role));
    try {
      RunGenerator(host);
    } catch (const pc::ScriptExhausted&) {
    }
    EXPECT_EQ(Trimmed(RowText(pc::Text(), 16)),
              std::string(" Thank you.  You are applying to MLT as ") + c.sentence_end);
  }
}

// The file of a run in which nothing was filled in, for role 2.
std::string EmptyCoderApplication() {
  // The labels are padded to 32 columns, so the loop adds only the dash. A label of another width
  // would shift the dash and break the byte comparison.
  const char* const labels[] = {
      "Alias                           ", "Real Name                       ",
      "Age                             ", "Phone                           ",
      "Data/BBS                        ", "Address                         ",
      "City, State                     ", "Do you run a BBS?               ",
      "If so, List the Name and Number ", "How long have you been BBSing?  ",
  };
  std::string file = expected_application::kFileHead;
  for (const char* label : labels) file += std::string("   ") + label + "- \r\n";
  file += expected_application::kSeparator;
  // Without a visit to the skill form the six questions are 44 spaces each, whatever the role.
  for (int k = 0; k < 6; ++k) file += "   " + std::string(44, ' ') + " - \r\n";
  file += "   Write any references, why you want to join, & other relevant info. below\r\n";
  for (int k = 0; k < 4; ++k) file += "   - \r\n";
  return file + expected_application::kFileTail;
}

TEST_F(GeneratorRunTest, SavesTheApplicationAndTheDescriptionFile) {
  pc::ScriptedHost host = ApplicationScript('2', "PH");
  const RunResult run = RunGenerator(host);
  EXPECT_EQ(run.exit_code, 0);
  const std::string file = ReadFile("PH-CODER.APP");
  EXPECT_EQ(file, EmptyCoderApplication());
  // The expected text shares its head and tail constants with other tests. The fixed count of 44
  // notices a line lost from or added to them.
  int lines = 0;
  for (char c : file) lines += c == '\n';
  EXPECT_EQ(lines, 44);
  EXPECT_EQ(ReadFile("file_id.diz"), " Marrowlight\r\n");
}

// The file keeps the case that was typed, while the closing screen shows the name in capitals.
TEST_F(GeneratorRunTest, ClosingScreenShowsTheNameUpperCased) {
  struct Case {
    char role;
    std::string typed;  // keys at the abbreviation prompt
    const char* file_on_disk;
    const char* shown;
  };
  // The runs share one directory, so a new case needs a file name of its own or an earlier file
  // could satisfy it. In the backspace case the field goes empty, x, empty, y, empty, empty, z.
  // The last case shows that 0x82 (é) is not capitalised; its literal is split because "\x821"
  // would be read as a single escape.
  const Case cases[] = {
      {'2', "ph", "ph-CODER.APP", "PH-CODER.APP"},
      {'2', "p", "p-CODER.APP", "P-CODER.APP"},
      {'6', "", "-COUR.APP", "-COUR.APP"},
      {'3', "abc", "ab-MOD.APP", "AB-MOD.APP"},           // a third character is ignored
      {'1', "\bx\by\b\bz", "z-ANSI.APP", "Z-ANSI.APP"},   // backspace rubs out, not past empty
      {'4', std::string("\0\x48\x1b", 3), "H-VGA.APP", "H-VGA.APP"},  // Up types its scan code
      {'5', "\x82" "1", "é1-LIT.APP", "\x82" "1-LIT.APP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file_on_disk);
    pc::ScriptedHost host = ApplicationScript(c.role, c.typed);
    const RunResult run = RunGenerator(host);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_TRUE(std::filesystem::exists(c.file_on_disk));
    EXPECT_EQ(Trimmed(RowText(run.screen, 10)),
              std::string("   Please, read the instructions at the end of the file ") + c.shown +
                  ", and");
  }
}

TEST_F(GeneratorRunTest, ClosingScreenLayout) {
  pc::ScriptedHost host = ApplicationScript('2', "PH");
  const RunResult run = RunGenerator(host);
  const pc::TextScreen& s = run.screen;
  EXPECT_EQ(Trimmed(RowText(s, 2)), Cp437(" ■ SAVING  . . . DONE!"));
  EXPECT_EQ(AttributeAt(s, 2, 2), 0x87) << "the square blinks in light grey";
  EXPECT_EQ(AttributeAt(s, 4, 2), 0x0F);
  EXPECT_EQ(AttributeAt(s, 13, 2), 0x08) << "dots in dark grey";
  EXPECT_EQ(AttributeAt(s, 18, 2), 0x0F) << "DONE! in white";
  // For these rows only the three-column indent and the presence of text are checked, not the
  // wording.
  for (int row : {4, 5, 7, 8}) {
    EXPECT_EQ(RowText(s, row, 1, 3), "   ") << row;
    EXPECT_NE(Trimmed(RowText(s, row)), "") << row;
  }
  for (int row : {3, 6, 9, 13, 15}) EXPECT_EQ(Trimmed(RowText(s, row)), "") << row;
  const std::string thanks_end = RowText(s, 8);
  // find counts from 0: with "and " at index 20 the a is in column 21 and the next word starts in
  // column 25. If it is missing, npos becomes -1 and the column 4, which is white, so the light
  // grey check below fails.
  const int seventh = static_cast<int>(thanks_end.find("and ")) + 5;  // 1-based column after "and "
  EXPECT_EQ(AttributeAt(s, 4, 8), 0x0F) << "the fifth alias in white";
  EXPECT_EQ(AttributeAt(s, seventh, 8), 0x07) << "the seventh alias in light grey";
  EXPECT_EQ(Trimmed(RowText(s, 11)),
            "   do what it says.  Check the file to make sure you have completed the whole");
  EXPECT_EQ(Trimmed(RowText(s, 12)),
            "   thing before submitting it for evaluation ... good luck! :)");
  EXPECT_EQ(RowText(s, 14, 1, 39), std::string(39, ' '));
  EXPECT_EQ(RowText(s, 14, 40, 44), Cp437("-──- "));
  EXPECT_EQ(AttributeAt(s, 40, 14), 0x08);
  EXPECT_EQ(RowText(s, 16, 1, 30), " Press a key to return to DOS.");
  EXPECT_EQ(AttributeAt(s, 2, 16), 0x03);
  EXPECT_EQ(s.cursor_row, 18) << "the prompt comes below the text";
  EXPECT_EQ(s.cursor_column, 1);
  EXPECT_EQ(s.cursor_shape, 0x0506);
}

// The abbreviation is left without its Enter, so the script runs out with one character in the
// field and room for the second.
TEST_F(GeneratorRunTest, AbbreviationPromptLayout) {
  pc::ScriptedHost host;
  host.Type("2").Type("x").Type(kToTheSaveStep).Type("P");
  try {
    RunGenerator(host);
  } catch (const pc::ScriptExhausted&) {
  }
  const pc::TextScreen& s = pc::Text();
  EXPECT_EQ(Trimmed(RowText(s, 2)),
            " Please select a two-character abbreviation for your application file.");
  EXPECT_EQ(Trimmed(RowText(s, 5)), " For example, PH (for Pale Heron) and TK (for Tarnwick).");
  EXPECT_EQ(RowText(s, 7, 1, 36), " What abbreviation do you choose? P ");
  // The upper digit is the cyan background, the lower one the text colour: F for the typed P in
  // column 35, B for the still empty column 36.
  EXPECT_EQ(AttributeAt(s, 35, 7), 0x3F) << "typed in white on cyan";
  EXPECT_EQ(AttributeAt(s, 36, 7), 0x3B) << "the field is cyan";
  EXPECT_EQ(s.cursor_column, 36);
  EXPECT_EQ(s.cursor_row, 7);
  EXPECT_EQ(s.cursor_shape, 0x0506);
}

// In the file name these two bytes are ordinary characters, but written to the closing screen they
// act as an escape that ends the program. By then both files are saved, and the exit code is still
// 0.
TEST_F(GeneratorRunTest, EscapeBytesInTheAbbreviationActOnTheClosingScreen) {
  pc::ScriptedHost host = ApplicationScript('2', "\xE9\xFE");
  const RunResult run = RunGenerator(host);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(std::filesystem::exists(pc::Cp437ToUtf8("\xE9\xFE-CODER.APP")));
  EXPECT_TRUE(std::filesystem::exists("file_id.diz"));
  // The file name would start in column 57, after "end of the file ", so blanks there show that it
  // was never printed.
  EXPECT_EQ(RowText(run.screen, 10, 57, 60), "    ") << "the program ended at the escape";
}

TEST_F(GeneratorRunTest, BreakAtAKeyReadEndsWith255AndWritesNoFile) {
  pc::ScriptedHost host;
  host.Type("2").TypeBreak();
  const RunResult run = RunGenerator(host);
  EXPECT_EQ(run.exit_code, 255);
  // The prompt "Press any key to load the program." ends in column 35 of row 18, so the ^C follows
  // it directly and the cursor then goes to the next row.
  EXPECT_EQ(RowText(run.screen, 18, 36, 39), "^C  ");
  EXPECT_EQ(run.screen.cursor_row, 19);
  EXPECT_TRUE(std::filesystem::is_empty("."));
}

TEST_F(GeneratorRunTest, SlashInTheAbbreviationIsRefusedAsAPathNotFound) {
  // With this directory in place "a/-CODER.APP" would be a valid path for the host system, so the
  // refusal has to come from the program's side and not from a missing directory.
  std::filesystem::create_directory("a");
  pc::ScriptedHost host = ApplicationScript('2', "a/");
  const RunResult run = RunGenerator(host);
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_TRUE(std::filesystem::is_empty("a"));
  EXPECT_FALSE(std::filesystem::exists("file_id.diz"));
  // The line stops after SAVING: the error came before any DONE!, and before the description file
  // was written.
  EXPECT_EQ(Trimmed(RowText(run.screen, 2)), Cp437(" ■ SAVING"));
  EXPECT_NE(RowText(run.screen, 3).find("Runtime error 3"), std::string::npos);
}

// Saving over an existing application must not destroy it when the new one cannot be written. The
// run ends with error 101, the Pascal runtime's disk write error.
TEST_F(GeneratorRunTest, AFullDiskEndsWith101AndKeepsTheEarlierApplication) {
  test_support::SmallFilesystem filesystem("8k");
  if (!filesystem.Mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root";
  std::filesystem::current_path(filesystem.Path());
  std::ofstream("PH-CODER.APP", std::ios::binary) << "earlier\r\n";
  // With 4096-byte pages the small earlier file takes one page and this filler the other, which
  // uses up the 8k. Both streams are temporaries, closed at the end of their statements, so the
  // space is taken before the run starts.
  std::ofstream("filler", std::ios::binary) << std::string(4096, 'f');
  pc::ScriptedHost host = ApplicationScript('2', "PH");
  const RunResult run = RunGenerator(host);
  EXPECT_EQ(run.exit_code, 101);
  EXPECT_EQ(ReadFile("PH-CODER.APP"), "earlier\r\n");
  EXPECT_FALSE(std::filesystem::exists("file_id.diz"));
  // The current directory must be outside the small filesystem before that object is destroyed,
  // since a mount in use as a current directory is busy. The EXPECT checks above carry on after a
  // failure, so this line is still reached.
  std::filesystem::current_path(directory_.Path());
}

}  // namespace
