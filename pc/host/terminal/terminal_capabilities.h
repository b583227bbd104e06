// What the terminal can show, decided once at start from what it says of itself: the terminal
// type (TERM) and its terminfo entry, COLORTERM, whether GNU screen runs in between (STY), and the
// locale's character set. The decision is a pure function of those facts; ReadTerminalFacts
// gathers the real ones.
//
// Colours: 24-bit where COLORTERM says truecolor or 24bit (but not inside GNU screen, which drops
// them) or terminfo has RGB or Tc; otherwise as many as terminfo's "colors" (256, 16, 8 or none).
// Characters: CP437 for PC-ANSI and BBS terminal types (ansi, pcansi, ansi.sys, ansi-bbs, syncterm
// and their variants) or when asked for, with the ANSI.SYS colours; otherwise the locale's set
// (UTF-8, ASCII, or another 8-bit set). Rows are shifted in the terminal where its entry has the
// standard ICH and DCH, but never on a PC-ANSI terminal, whose ANSI.SYS had neither. Whatever is
// not said is taken at its plainest.
#pragma once

#include <string>

#include "pc/text/terminal_caps.h"

namespace pc {

// Choices of the user's that override what the terminal says.
struct TerminalOptions {
  bool cp437 = false;  // send CP437 bytes and ANSI.SYS colours, as to a BBS client
};

struct TerminfoAnswers {
  bool found = false;          // the terminal type has an entry
  int colours = -1;            // "colors"; -1 when the entry has none
  bool direct_colour = false;  // "RGB" or "Tc": 24-bit colour
  bool shifts_cells = false;   // "ich" and "dch" are the standard CSI n @ and CSI n P
};

struct TerminalFacts {
  std::string term;         // TERM
  std::string colorterm;    // COLORTERM
  std::string screen_session;  // STY, set inside GNU screen
  std::string locale_name;  // LC_ALL, LC_CTYPE or LANG, the first that is set
  std::string codeset;      // nl_langinfo(CODESET) of that locale; empty when it is not installed
  TerminfoAnswers terminfo;
};

TerminalCaps DecideTerminalCaps(const TerminalFacts& facts, const TerminalOptions& options);

// True for the terminal types that read CP437 and ANSI.SYS sequences.
bool IsPcAnsiTerminal(const std::string& term);

// The environment, the locale and the terminfo entry of TERM, as this process sees them.
TerminalFacts ReadTerminalFacts();

// The two together, for a terminal host.
inline TerminalCaps ReadTerminalCaps(const TerminalOptions& options) {
  return DecideTerminalCaps(ReadTerminalFacts(), options);
}

}  // namespace pc
