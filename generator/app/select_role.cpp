// Role selection: the generator's first screen; see select_role.h.
#include "generator/app/select_role.h"

#include "generator/app/application.h"
#include "generator/console/console.h"
#include "generator/console/cp437_text.h"
#include "generator/console/markup.h"

// The screen runs straight down: list, digit, confirmation, key, then the cleanup that the later
// forms start from.
void SelectRole() {
  SetBackgroundColour(0);
  ClearScreen();
  WriteMarkup(Markup("{F}{>}{F} Marrowlight Application Generator {3}v1.2, coded by {F}Tarnwick{3}.{>}{>}"));
  WriteMarkup(Markup(" {3}Before the program is loaded, it needs to know what you are applying to{>}"));
  WriteMarkup(Markup(" MLT as (Coder, Ansi Artist, etc.) {8}...{>}{>}"));
  WriteMarkup(Markup(" {B}Please select one of the following.{>}{>}"));
  for (int role = 1; role <= 6; ++role) {
    // The digit shown and the table index differ by one: role 3 prints "3" and takes RoleTable[2].
    const std::string digit(1, static_cast<char>('0' + role));
    const char* end = role == 6 ? "{>}{>}" : "{>}";
    WriteMarkup(Markup("    {F}" + digit + "{8}. {7}" + RoleTable[role - 1].MenuLabel + end));
  }
  WriteMarkup(Markup(" {3}Your selection {7}({F}1 - 6{7}) {B}? "));

  std::uint8_t key = 0;
  // Other keys are dropped without any echo, so the prompt stays as it was until a digit from 1 to
  // 6 arrives.
  do {
    key = ReadKey();
  } while (key < '1' || key > '6');

  // The confirmation takes the place of the prompt on the same row, so the cursor returns to
  // column 1 before the row is cleared.
  MoveCursor(1, CursorRow());
  ClearToEndOfRow();
  WriteMarkup(Markup("{3} Thank you.  You are applying to MLT as a"));
  // Stored before CurrentRole is asked for its wording; '3' becomes 3.
  Application.Role = static_cast<std::uint8_t>(key - '0');
  WriteMarkup(Markup(CurrentRole().ConfirmationWords));
  WriteMarkup(Markup(".{>}{>}{B} Press any key to load the program."));
  ReadKey();

  for (auto& answer : Application.PersonalAnswers) answer.clear();
  for (auto& answer : Application.SkillAnswers) answer.clear();
  SetCursorShape(pc::kCursorHidden);
}
