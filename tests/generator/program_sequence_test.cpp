// Whole runs of the generator through every step: one application per role typed into every
// field of both forms and saved, and a break request in each screen, animations included.
#include "generator/app/program_sequence.h"

#include <gtest/gtest.h>

#include <array>

#include "generator/console/cp437_text.h"
#include "pc/text/cp437.h"
#include "tests/generator/expected_application.h"
#include "tests/generator/generator_run.h"
#include "tests/support/scripted_run.h"

namespace {

using generator_run::kDown;
using generator_run::kEnter;
using generator_run::kEscape;
using generator_run::OpenEntry;
using generator_run::Repeat;
using generator_run::RunGenerator;
using test_support::ReadFile;
using test_support::RowText;

using expected_application::kFileHead;
using expected_application::kFileTail;
using expected_application::kSeparator;

// One role's run as data: what is typed, and the file that must come out of it. The answers and
// the expected lines are written out separately, so a changed answer has to be changed in
// lines_8_to_29 too.
struct FilledApplication {
  char role;
  // Typed as it stands at the save prompt. The program adds the role's ending, so "tk" with role 2
  // becomes tk-CODER.APP, and an empty one with role 6 leaves just -COUR.APP.
  std::string abbreviation;
  std::string file_name;  // code page 437, as the program names it
  // In field order from the top, as FillForm walks down the form; the saved file lists them in the
  // same order.
  std::array<std::string, 10> personal;
  // The first six answers land behind the role's own questions. The last four become the "   - "
  // lines under the request for references.
  std::array<std::string, 10> skill;
  // The part of the file that depends on the role and the answers. kFileHead and kFileTail go
  // around it in the comparison.
  std::string lines_8_to_29;
};

// Keys that type each answer into its field, top to bottom.
std::string FillForm(const std::array<std::string, 10>& answers) {
  // Enter opens a field, the answer is typed, a second Enter closes it and Down moves on: "None"
  // becomes Enter, None, Enter, Down. An empty answer still sends both Enters and the Down, so the
  // answers after it stay in step with their fields. The closing Escape goes back to the menu.
  std::string keys;
  for (const std::string& answer : answers) keys += kEnter + answer + kEnter + kDown;
  return keys + kEscape;
}

// Types a complete application for roles 1 to 6 and compares the saved file as a whole, so line
// ends, padding and empty answers count as much as the words. Among the inputs are skipped fields
// (roles 2 and 4), bytes above 0x7F (roles 4 and 5) and an empty abbreviation (role 6).
TEST(ProgramSequenceTest, EveryRoleFillsBothFormsAndSavesTheApplicationByteForByte) {
  // Personal labels are padded to 32 columns, skill questions to 44. Longer questions are cut at
  // column 44, so endings such as "per mont", "resoluti" and "that you've t" are the expected
  // output and not slips to be tidied up. Answers hold code page 437 bytes, which reach the file
  // unchanged: 0x82 is typed and 0x82 is saved.
  const FilledApplication applications[] = {
      {'1',
       "PH",
       "PH-ANSI.APP",
       {"Pale Heron", "Sam Pale", "03/14/1976", "(612) 555-0199", "Heron's Roost", "12 Birch Lane",
        "Duluth, MN", "Yes", "Heron's Roost (612) 555-0101", "Four years"},
       {"None", "Two years", "About six hours", "Twenty hours", "Sometimes", "A home-made editor",
        "Ask Tarnwick, he has seen my work.", "I want to draw with the best.",
        "My pack entries are attached.", "Thanks for reading!"},
       std::string("   Alias                           - Pale Heron\r\n"
                   "   Real Name                       - Sam Pale\r\n"
                   "   Age                             - 03/14/1976\r\n"
                   "   Phone                           - (612) 555-0199\r\n"
                   "   Data/BBS                        - Heron's Roost\r\n"
                   "   Address                         - 12 Birch Lane\r\n"
                   "   City, State                     - Duluth, MN\r\n"
                   "   Do you run a BBS?               - Yes\r\n"
                   "   If so, List the Name and Number - Heron's Roost (612) 555-0101\r\n"
                   "   How long have you been BBSing?  - Four years\r\n") +
           kSeparator +
           "   Other current affiliations                   - None\r\n"
           "   How long have you been making ANSI's?        - Two years\r\n"
           "   Average time spent on an ANSI?               - About six hours\r\n"
           "   Average time spent on ANSI art per month?    - Twenty hours\r\n"
           "   Do you do ANSI animation also?               - Sometimes\r\n"
           "   Program(s) used to edit your ANSI's?         - A home-made editor\r\n"
           "   Write any references, why you want to join, & other relevant info. below\r\n"
           "   - Ask Tarnwick, he has seen my work.\r\n"
           "   - I want to draw with the best.\r\n"
           "   - My pack entries are attached.\r\n"
           "   - Thanks for reading!\r\n"},
      {'2',
       "tk",
       "tk-CODER.APP",
       {"Tern Kite", "Toby Kite", "11/02/1975", "(708) 555-0142", "The Kite String",
        "400 Lake Shore Drive, Apt 9", "Chicago, IL", "No", "", "Since 1989"},
       {"Corvantis", "Six years", "Two weeks", "Forty hours", "Demos, intros and loaders",
        "Pascal, C and assembly", "Quillon knows my code.",
        "To release productions with a real group.", "", "Greets to all!"},
       std::string("   Alias                           - Tern Kite\r\n"
                   "   Real Name                       - Toby Kite\r\n"
                   "   Age                             - 11/02/1975\r\n"
                   "   Phone                           - (708) 555-0142\r\n"
                   "   Data/BBS                        - The Kite String\r\n"
                   "   Address                         - 400 Lake Shore Drive, Apt 9\r\n"
                   "   City, State                     - Chicago, IL\r\n"
                   "   Do you run a BBS?               - No\r\n"
                   "   If so, List the Name and Number - \r\n"
                   "   How long have you been BBSing?  - Since 1989\r\n") +
           kSeparator +
           "   Other current affiliations                   - Corvantis\r\n"
           "   How long have you been coding?               - Six years\r\n"
           "   Average time spent coding each program?      - Two weeks\r\n"
           "   Average time spent coding per month?         - Forty hours\r\n"
           "   What type of programs do you usually write?  - Demos, intros and loaders\r\n"
           "   What languages do you code in?               - Pascal, C and assembly\r\n"
           "   Write any references, why you want to join, & other relevant info. below\r\n"
           "   - Quillon knows my code.\r\n"
           "   - To release productions with a real group.\r\n"
           "   - \r\n"
           "   - Greets to all!\r\n"},
      {'3',
       "mc",
       "mc-MOD.APP",
       {"Moss Choir", "Mia Chord", "07/30/1977", "(313) 555-0177", "Choir Loft", "9 Mill Street",
        "Detroit, MI", "Yes, a small one", "Choir Loft (313) 555-0178", "Two years"},
       {"-", "Three years", "A weekend", "Ten hours", "Techno and chip tunes",
        "A four-channel tracker", "My modules are on the Oakhollow board.", "Music needs a home.",
        "I can write intro tunes on request.", "Bye"},
       std::string("   Alias                           - Moss Choir\r\n"
                   "   Real Name                       - Mia Chord\r\n"
                   "   Age                             - 07/30/1977\r\n"
                   "   Phone                           - (313) 555-0177\r\n"
                   "   Data/BBS                        - Choir Loft\r\n"
                   "   Address                         - 9 Mill Street\r\n"
                   "   City, State                     - Detroit, MI\r\n"
                   "   Do you run a BBS?               - Yes, a small one\r\n"
                   "   If so, List the Name and Number - Choir Loft (313) 555-0178\r\n"
                   "   How long have you been BBSing?  - Two years\r\n") +
           kSeparator +
           "   Other current affiliations                   - -\r\n"
           "   How long have you been making MOD's?         - Three years\r\n"
           "   Average time spent on a MOD?                 - A weekend\r\n"
           "   Average time spent on MOD composing per mont - Ten hours\r\n"
           "   What type of music do you usually compose?   - Techno and chip tunes\r\n"
           "   Program(s) used to edit your MOD's?          - A four-channel tracker\r\n"
           "   Write any references, why you want to join, & other relevant info. below\r\n"
           "   - My modules are on the Oakhollow board.\r\n"
           "   - Music needs a home.\r\n"
           "   - I can write intro tunes on request.\r\n"
           "   - Bye\r\n"},
      {'4',
       "V1",
       "V1-VGA.APP",
       {"Vane One", "Victor Ono", "01/01/1978", "(612) 555-0123", "Vane Works", "77 Summit Avenue",
        "St. Paul, MN", "No", "", "A year"},
       {"Corvantis, trial", "Since 1992", "Three days", "Twenty-four hours", "SVGA, 640x480 x 256",
        "A paint program and a scanner", "The theta \xE9 in my tag is on purpose.", "", "",
        "Pictures say it all."},
       std::string("   Alias                           - Vane One\r\n"
                   "   Real Name                       - Victor Ono\r\n"
                   "   Age                             - 01/01/1978\r\n"
                   "   Phone                           - (612) 555-0123\r\n"
                   "   Data/BBS                        - Vane Works\r\n"
                   "   Address                         - 77 Summit Avenue\r\n"
                   "   City, State                     - St. Paul, MN\r\n"
                   "   Do you run a BBS?               - No\r\n"
                   "   If so, List the Name and Number - \r\n"
                   "   How long have you been BBSing?  - A year\r\n") +
           kSeparator +
           "   Other current affiliations                   - Corvantis, trial\r\n"
           "   How long have you been making VGA Artwork?   - Since 1992\r\n"
           "   Average time spent on each VGA?              - Three days\r\n"
           "   Average time spent on VGA's per month?       - Twenty-four hours\r\n"
           "   What is your graphics card type and resoluti - SVGA, 640x480 x 256\r\n"
           "   Program(s) used to edit your VGA's?          - A paint program and a scanner\r\n"
           "   Write any references, why you want to join, & other relevant info. below\r\n"
           "   - The theta \xE9 in my tag is on purpose.\r\n"
           "   - \r\n"
           "   - \r\n"
           "   - Pictures say it all.\r\n"},
      {'5',
       "r\x82",
       "r\x82-LIT.APP",
       {"Reed", "Rae Lin", "05/05/1974", "(708) 555-0166", "Ink Well", "3 Elm Court",
        "Oak Park, IL", "Yes", "Ink Well (708) 555-0167", "Six years"},
       {"None yet", "Since school", "An evening", "Thirty hours", "College composition",
        "Sometimes, in ANSI", "My r\x82sum\x82 is in the pack.", "Words matter.",
        "Call Dunmere for a reference.", "The end."},
       std::string("   Alias                           - Reed\r\n"
                   "   Real Name                       - Rae Lin\r\n"
                   "   Age                             - 05/05/1974\r\n"
                   "   Phone                           - (708) 555-0166\r\n"
                   "   Data/BBS                        - Ink Well\r\n"
                   "   Address                         - 3 Elm Court\r\n"
                   "   City, State                     - Oak Park, IL\r\n"
                   "   Do you run a BBS?               - Yes\r\n"
                   "   If so, List the Name and Number - Ink Well (708) 555-0167\r\n"
                   "   How long have you been BBSing?  - Six years\r\n") +
           kSeparator +
           "   Other current affiliations                   - None yet\r\n"
           "   How long have you been writing?              - Since school\r\n"
           "   Average time spent on each LIT?              - An evening\r\n"
           "   Average time spent on writing per month?     - Thirty hours\r\n"
           "   Highest level of english class that you've t - College composition\r\n"
           "   Do you do artwork to compliment your writing - Sometimes, in ANSI\r\n"
           "   Write any references, why you want to join, & other relevant info. below\r\n"
           "   - My r\x82sum\x82 is in the pack.\r\n"
           "   - Words matter.\r\n"
           "   - Call Dunmere for a reference.\r\n"
           "   - The end.\r\n"},
      {'6',
       "",
       "-COUR.APP",
       {"Drift", "Dan Rift", "12/24/1973", "(612) 555-0111", "Drift Net", "5 Harbor Road",
        "Duluth, MN", "No", "", "Eight years"},
       {"Two courier crews", "14400 v.32bis", "Every night", "Yes, at work", "Seven",
        "Elite boards only", "Sorrel can vouch for me.", "I move files fast.", "Weekends too.",
        "Ready when you are."},
       std::string("   Alias                           - Drift\r\n"
                   "   Real Name                       - Dan Rift\r\n"
                   "   Age                             - 12/24/1973\r\n"
                   "   Phone                           - (612) 555-0111\r\n"
                   "   Data/BBS                        - Drift Net\r\n"
                   "   Address                         - 5 Harbor Road\r\n"
                   "   City, State                     - Duluth, MN\r\n"
                   "   Do you run a BBS?               - No\r\n"
                   "   If so, List the Name and Number - \r\n"
                   "   How long have you been BBSing?  - Eight years\r\n") +
           kSeparator +
           "   Other current affiliations                   - Two courier crews\r\n"
           "   Modem type and speed?                        - 14400 v.32bis\r\n"
           "   How often do you call LD?                    - Every night\r\n"
           "   Do you have InterNet access?                 - Yes, at work\r\n"
           "   How many area codes do you call?             - Seven\r\n"
           "   What type of boards do you call?             - Elite boards only\r\n"
           "   Write any references, why you want to join, & other relevant info. below\r\n"
           "   - Sorrel can vouch for me.\r\n"
           "   - I move files fast.\r\n"
           "   - Weekends too.\r\n"
           "   - Ready when you are.\r\n"},
  };
  for (const FilledApplication& a : applications) {
    SCOPED_TRACE(a.role);
    // The description file has the same name and contents for every role. A fresh directory per
    // role keeps one left by the previous run from satisfying the check for this one.
    test_support::TemporaryDirectory directory;
    pc::ScriptedHost host;
    generator_run::TypeToMenu(host, a.role);
    // The menu starts on entry 1, so OpenEntry(2) is one Down and Enter. FillForm ends with
    // Escape, which leaves the run in the menu again for the next line.
    host.Type(OpenEntry(2) + FillForm(a.personal));
    // OpenEntry counts from entry 1 and would be wrong here: its two Downs for entry 3 would move
    // the highlight from 2 to 4, which is Exit.
    host.Type(kDown + kEnter + FillForm(a.skill));  // the highlight is on entry 2
    host.Type(kDown + kEnter);                      // and now on 3: Exit is next
    // Enter ends the abbreviation, and the space answers the closing screen. Without that last key
    // the script would run out there and run.ended would stay false.
    host.Type(a.abbreviation + kEnter).Type(" ");
    const generator_run::Run run = RunGenerator(host);
    // A run that stopped for want of keys may have saved nothing, so the file checks below would
    // only bury the cause. ASSERT leaves the whole test, so the roles after a failing one are not
    // tried.
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exit_code, 0);
    // Only the name is converted: "r\x82-LIT.APP" is looked up on disk as ré-LIT.APP, while the
    // contents are compared as raw code page 437 bytes.
    EXPECT_EQ(ReadFile(pc::Cp437ToUtf8(a.file_name)), kFileHead + a.lines_8_to_29 + kFileTail);
    EXPECT_EQ(ReadFile("file_id.diz"), " Marrowlight\r\n");
  }
}

// Leaves by the menu's Exit without opening either form. The personal labels are still printed
// with nothing behind them, but the six skill questions come out as blanks, unlike in the runs
// that open the skill form.
TEST(ProgramSequenceTest, ExitRightAfterTheTitleSavesEmptyAnswersAndBlankQuestions) {
  test_support::TemporaryDirectory directory;
  pc::ScriptedHost host;
  // Three Downs and Enter pick Exit from entry 1, then come the abbreviation with its Enter and
  // the key for the closing screen.
  generator_run::TypeToMenu(host, '3').Type(OpenEntry(4) + "MC" + kEnter + " ");
  const generator_run::Run run = RunGenerator(host);
  // Run starts with exit code -1, so this also fails when the script ran out before the program
  // ended.
  EXPECT_EQ(run.exit_code, 0);
  const std::string file = ReadFile("MC-MOD.APP");
  // The 44 spaces take the place of the question, so the " - " stands in the same column as in a
  // filled application.
  const std::string blank_skill = "   " + std::string(44, ' ') + " - \r\n";
  // Searching from the separator through to "   Write any" pins the count: five or seven blank
  // questions would not match.
  EXPECT_NE(file.find(kSeparator + Repeat(blank_skill, 6) + "   Write any"), std::string::npos);
  // The line end directly after "- " shows that the answer is empty; finding the label alone would
  // not.
  EXPECT_NE(file.find("   Alias                           - \r\n"), std::string::npos);
}

// Requests a break at the first input wait that reaches a given virtual time, as Ctrl+C typed
// then would.
class BreakingHost : public pc::ScriptedHost {
 public:
  // The time is absolute virtual time on the host's clock, not a delay from the first wait. With 0
  // the first wait already brings the break.
  explicit BreakingHost(pc::Micros at) : at_(at) {}
  // Splits a wait that would run past the chosen time. With the break due at 50 ms, a wait until
  // 60 ms is cut to 50 ms and returns the break, while a wait until 40 ms goes through untouched.
  // If a typed key ends the shortened wait early, the caller gets that key alone and a later wait
  // brings the break.
  pc::HostInput WaitInput(pc::Micros deadline, pc::KeyWait keys) override {
    // A deadline equal to the break's time does not pass through here: that wait reaches the time
    // and has to deliver the break. Once it is sent, waits keep their own deadlines again; cutting
    // them to a time already past would stop the clock from moving on.
    if (sent_ || deadline < at_) return ScriptedHost::WaitInput(deadline, keys);
    pc::HostInput input = ScriptedHost::WaitInput(at_, keys);
    // The shortened wait may have returned early with typed keys, and the break must not come
    // before its time.
    if (NowMicros() >= at_) {
      // Appended last, so that keys returned by the same wait are seen before the break, in the
      // order they would have been typed.
      input.keys.push_back({pc::KeyEvent::Kind::Break, 0});
      sent_ = true;
    }
    return input;
  }

 private:
  pc::Micros at_;
  // Keeps the break to a single one, however many waits follow while the program is ending.
  bool sent_ = false;
};

// Stops the program in one screen after another and checks how soon it ends in virtual time.
// Screens that sit in a plain key wait must end at the very moment of the break. Those that
// animate get a small allowance, as they notice the break between pauses.
TEST(ProgramSequenceTest, BreakEndsTheProgramPromptlyInEveryScreen) {
  constexpr pc::Micros kMs = 1000;
  struct Case {
    const char* screen;
    std::string keys;  // typed at once, before the break
    pc::Micros break_at;
    pc::Micros within;  // the longest the program may go on after it
  };
  // The same keys as TypeToMenu sends for role 2, as one string so that a case can add its own
  // keys behind them.
  const std::string to_menu = std::string("2") + "x" + " ";
  // The keys must bring the program to the named screen before break_at, and must leave it waiting
  // there. The closing screen's case therefore lacks the final key, which would end the program
  // normally. For the title wipe, a break at 200 ms with 400 ms allowed means an end by 600 ms.
  // Times such as 3333 ms + 500 put the break between whole milliseconds, inside a pause and not
  // on its edge.
  const Case cases[] = {
      {"role selection", "", 0, 0},
      {"load prompt", "2", 50 * kMs, 0},
      {"title band, at once", "2x", 0, 13 * kMs},
      {"title band, after a while", "2x", 5000 * kMs + 300, 13 * kMs},
      {"title wipe", "2x ", 200 * kMs, 400 * kMs},
      {"menu", to_menu, 2000 * kMs, 0},
      {"info viewer", to_menu + kEnter, 2000 * kMs, 0},
      {"personal form's animation", to_menu + OpenEntry(2), 3333 * kMs + 500, 10 * kMs},
      {"line editor's animation", to_menu + OpenEntry(2) + kEnter + "ab", 2500 * kMs + 1, 10 * kMs},
      {"skill form's animation", to_menu + OpenEntry(3), 7777 * kMs, 10 * kMs},
      {"abbreviation prompt", to_menu + OpenEntry(4) + "P", 2000 * kMs, 0},
      {"closing screen", to_menu + OpenEntry(4) + "P" + kEnter, 2000 * kMs, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // Needed even though the program is interrupted: in the closing screen's case the application
    // has been saved by the time of the break.
    test_support::TemporaryDirectory directory;
    BreakingHost host(c.break_at);
    host.Type(c.keys);
    const generator_run::Run run = RunGenerator(host);
    // Tells an end by the break from a script that ran out, which would leave the screen and the
    // time looking plausible.
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exit_code, 255);
    // The lower bound catches a program that ended on its own before the break came; the upper one
    // catches an animation that plays on after it.
    EXPECT_GE(run.ended_at, c.break_at);
    EXPECT_LE(run.ended_at, c.break_at + c.within);
    bool shown = false;
    // The ^C appears wherever the cursor stood, which differs from screen to screen, so the whole
    // screen is searched.
    for (int row = 1; row <= 25; ++row)
      shown |= RowText(run.screen, row).find("^C") != std::string::npos;
    EXPECT_TRUE(shown) << "the console writes ^C";
  }
}

}  // namespace
