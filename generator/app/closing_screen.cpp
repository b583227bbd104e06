// The closing screen; see closing_screen.h.
#include "generator/app/closing_screen.h"

#include "generator/console/console.h"
#include "generator/console/cp437_text.h"
#include "generator/console/markup.h"

namespace {

// Writes the credits downwards from wherever the cursor stands, then waits for a key before
// returning. The file name is spliced into the instructions as a copy with its first two letters
// capitalised, so ph-CODER.APP is shown as PH-CODER.APP. Digits and signs there stay as they are,
// and the length test covers names of one character or none.
std::string WithCapitalPrefix(std::string name) {
  for (std::size_t i = 0; i < 2 && i < name.size(); ++i) {
    if (name[i] >= 'a' && name[i] <= 'z') name[i] = static_cast<char>(name[i] - 'a' + 'A');
  }
  return name;
}

}  // namespace

void ShowClosingScreen(const std::string& file_name) {
  WriteMarkup(Markup(" . . . {F}DONE!{>}{7}"));
  WriteLineBreak();
  WriteMarkup(Markup(
      "   {7}Thanks for using KESTO 1.2, {F}(c){7} June 1994 {F}ZPX{7} & {F}MLT{7}.{>}{7}"));
  WriteMarkup(Markup("   {7}All coding and artwork done by {F}Tarnwick.{>}"));
  WriteLineBreak();
  WriteMarkup(Markup(
      "   {7}Greetings and thanks go out to {F}Vesper{7}, {F}Quillon{7}, {F}Marlo{7}, "
      "{F}Ashgrove{7},{>}"));
  WriteMarkup(Markup("   {F}Dunmere{7}, {F}Keelwater {7}and Sorrel for their encouraging "
                     "remarks and ideas.{>}"));
  WriteLineBreak();
  // The next text starts without a colour code, so its grey must be set here.
  SetTextColour(7);
  WriteMarkup(Markup("   Please, read the instructions at the end of the file {F}") +
              WithCapitalPrefix(file_name) + Markup("{7}, and{>}"));
  WriteText("   do what it says.  Check the file to make sure you have completed the whole");
  WriteLineBreak();
  WriteText("   thing before submitting it for evaluation ... good luck! :)");
  WriteLineBreak();
  WriteLineBreak();
  WriteMarkup(Markup(std::string(39, ' ') +
                     "{8}-──- {F}Tarnwick {8}<{F}ZPX {7}& {F}MLT Member{8}>{>}{>}"));
  WriteMarkup(Markup(" {3}Press a key to return to DOS."));
  // The value is ignored, so the leading 0 of an extended key is enough to go on.
  ReadKey();
  WriteLineBreak();
  WriteLineBreak();
}
