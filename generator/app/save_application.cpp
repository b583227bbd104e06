// The abbreviation prompt and the two output files; see save_application.h.
#include "generator/app/save_application.h"

#include "generator/app/application.h"
#include "generator/app/closing_screen.h"
#include "generator/console/console.h"
#include "generator/console/cp437_text.h"
#include "generator/console/line_editor.h"
#include "generator/console/markup.h"
#include "pc/dos/text_file.h"

namespace {

constexpr std::uint8_t kAbbreviationLength = 2;

// In the order of PersonalAnswers, as the two are joined by index. Each label is 37 characters
// long, so all answers start in column 38 of the file.
const char* const kPersonalLabels[kAnswerCount] = {
    "   Alias                           - ", "   Real Name                       - ",
    "   Age                             - ", "   Phone                           - ",
    "   Data/BBS                        - ", "   Address                         - ",
    "   City, State                     - ", "   Do you run a BBS?               - ",
    "   If so, List the Name and Number - ", "   How long have you been BBSing?  - ",
};

struct BoardLine {
  const char* name;
  const char* phone;
  const char* role_words;
};

const BoardLine kBoards[] = {
    {"Vellmarsh", "(612) 555-0143", "WHQ"},
    {"Cindervault", "(708) 555-0188", "Distribution Site"},
    {"Oakhollow", "(313) 555-0127", "Member Board"},
};

// Name, a blank and dots fill columns 6 to 29; the number starts in column 31.
std::string BoardText(const BoardLine& board) {
  std::string line = "     " + std::string(board.name) + " ";
  line.append(29 - line.size(), '.');
  return line + " " + board.phone + " ... " + board.role_words;
}

// Ends without a line break and in colour 8, because the closing screen carries on along this same
// row.
void ShowSavingLine() {
  SetBackgroundColour(0);
  ClearScreen();
  WriteLineBreak();
  SetTextColour(23);
  WriteText(Cp437(" ■ "));
  SetTextColour(15);
  WriteText("SAVING ");
  SetTextColour(8);
}

}  // namespace

std::string ReadAbbreviation() {
  // Role selection left the cursor hidden, and the applicant is about to type.
  SetCursorShape(pc::kCursorVisible);
  SetBackgroundColour(0);
  ClearScreen();
  WriteLineBreak();
  WriteMarkup(Markup("{3} Please select a two-character abbreviation for your application file.{>}"));
  WriteMarkup(Markup(" This is usually your alias' initials if you have a two word alias, or{>}"));
  WriteMarkup(Markup(" the first two characters in your alias if it is a single word.{>}"));
  WriteMarkup(Markup(" For example, PH (for Pale Heron) and TK (for Tarnwick).{>}{>}"));
  WriteMarkup(Markup(" {B}What abbreviation do you choose? {d}  {F}"));
  // The prompt ends in two blanks, one for each character allowed. Stepping back two columns puts
  // the cursor on the first, so the typing lands in them; a different kAbbreviationLength needs
  // both changed.
  MoveCursor(CursorColumn() - 2, CursorRow());

  // The editor's key rules with room for two characters, from an empty field, screen kept still.
  return ReadLineKeys("", kAbbreviationLength, false);
}

std::array<std::string, 44> ApplicationFileLines() {
  const std::string separator = Cp437(
      " -────────────────---────────────────---────────────────---────────────────--");
  // Lines are placed by fixed index, and those never assigned (0, 5, 30, 38 and 42) stay empty
  // strings and become the blank lines of the file. Inserting a line means shifting each later
  // index and the array size.
  std::array<std::string, 44> lines;
  lines[1] = " Marrowlight, membership application";
  lines[2] = "   Generated with KESTO v1.1, coded by Tarnwick.";
  lines[3] = "   Notice (18 January 1994): Corvantis is an affiliate of MLT.";
  lines[4] = "   Notice (18 January 1994): this form belongs to Marrowlight.";
  lines[6] = separator;
  for (int i = 0; i < kAnswerCount; ++i) {
    lines[7 + i] = kPersonalLabels[i] + Application.PersonalAnswers[i];
  }
  lines[17] = separator;
  for (int k = 0; k < 6; ++k) {
    lines[18 + k] = "   " + StripMarkup(Application.SkillQuestions[k].Prompt) + " - " +
                    Application.SkillAnswers[k];
  }
  lines[24] = "   Write any references, why you want to join, & other relevant info. below";
  for (int k = 6; k < kAnswerCount; ++k) lines[19 + k] = "   - " + Application.SkillAnswers[k];
  lines[29] = separator;
  lines[31] = "   NOTE TO APPLICANT: Please upload this file in a message to one of the";
  lines[32] = "                      Senior Members of MLT at our World Headquarters, the";
  lines[33] = "                      Vellmarsh BBS.";
  lines[34] = "                      You may upload it to the transfer section also.";
  lines[35] = "                      If Vellmarsh is long distance to you, then you will";
  lines[36] = "                      have to get it to one of the members listed above at one";
  lines[37] = "                      our other distribution sites.  Here are the BBS Numbers:";
  for (int b = 0; b < 3; ++b) lines[39 + b] = BoardText(kBoards[b]);
  lines[43] = std::string(33, ' ') + Cp437("-──-- EOF -──--");
  return lines;
}

void SaveApplication() {
  // Read before ShowSavingLine, which clears the screen the prompt stands on. With no characters
  // typed, the name is the role's suffix alone. A role must have been selected by now.
  const std::string file_name = ReadAbbreviation() + CurrentRole().FileSuffix;
  ShowSavingLine();

  pc::TextFile file;
  file.Rewrite(file_name);
  for (const std::string& line : ApplicationFileLines()) file.WriteLine(line);
  file.Close();

  // This file has a fixed name and text, independent of the role and the answers.
  pc::TextFile description;
  description.Rewrite("file_id.diz");
  description.WriteLine(" Marrowlight");
  description.Close();

  // Comes after both files are closed, since it tells the applicant that saving is done and which
  // file to check.
  ShowClosingScreen(file_name);
}
