// Reading the terminal's facts from the environment, the locale and terminfo; see
// terminal_facts.h.
#include "pc/host/terminal_io/terminal_facts.h"

#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

// term.h defines many short lowercase macros; it comes last and nothing follows that uses them.
#include <curses.h>
#include <term.h>

namespace pc {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string LocaleName() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    std::string value = Environment(name);
    if (!value.empty()) return value;
  }
  return {};
}

// The character set of the user's locale, without changing this process's own locale.
std::string Codeset() {
  const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return {};
  std::string codeset = nl_langinfo_l(CODESET, locale);
  freelocale(locale);
  return codeset;
}

bool HasCapability(const char* name) {
  char* capability_name = const_cast<char*>(name);
  if (tigetflag(capability_name) > 0 || tigetnum(capability_name) > 0) return true;
  const char* text = tigetstr(capability_name);
  return text != nullptr && text != reinterpret_cast<char*>(-1);
}

// Whether the entry's parameterized capability, given 2, is exactly the standard sequence.
bool IsStandard(const char* name, const char* standard_for_two) {
  const char* text = tigetstr(const_cast<char*>(name));
  if (text == nullptr || text == reinterpret_cast<char*>(-1)) return false;
  const char* two = tiparm(text, 2);
  return two != nullptr && std::string_view(two) == standard_for_two;
}

TerminfoAnswers Terminfo(const std::string& term) {
  TerminfoAnswers answers;
  if (term.empty()) return answers;
  int error = 0;
  if (setupterm(term.c_str(), STDOUT_FILENO, &error) != OK) return answers;
  answers.found = true;
  answers.colours = tigetnum(const_cast<char*>("colors"));
  if (answers.colours < 0) answers.colours = -1;
  answers.direct_colour = HasCapability("RGB") || HasCapability("Tc");
  answers.shifts_cells = IsStandard("ich", "\x1b[2@") && IsStandard("dch", "\x1b[2P");
  del_curterm(cur_term);
  return answers;
}

}  // namespace

TerminalFacts ReadTerminalFacts() {
  TerminalFacts facts;
  facts.term = Environment("TERM");
  facts.colorterm = Environment("COLORTERM");
  facts.screen_session = Environment("STY");
  facts.locale_name = LocaleName();
  facts.codeset = Codeset();
  facts.terminfo = Terminfo(facts.term);
  return facts;
}

}  // namespace pc
