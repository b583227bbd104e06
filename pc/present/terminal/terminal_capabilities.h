// What the terminal can show, decided once at start from what it says of itself: the terminal
// type (TERM) and its terminfo entry, COLORTERM, whether GNU screen runs in between (STY), and the
// locale's character set. The decision is a pure function of those facts, so any host can make
// it; the terminal hosts gather the real facts (pc/host/terminal_io/terminal_facts.h).
//
// Colours: 24-bit where COLORTERM says truecolor or 24bit (but not inside GNU screen, which drops
// them) or terminfo has RGB or Tc; otherwise as many as terminfo's "colors" (256, 16, 8 or none).
// Characters: CP437 for PC-ANSI and BBS terminal types (ansi, pcansi, ansi.sys, ansi-bbs, syncterm
// and their variants) or when asked for, with the ANSI.SYS colours; otherwise the locale's set
// (UTF-8, ASCII, or another 8-bit set). Rows are shifted in the terminal where its entry has the
// standard ICH and DCH, but never on a PC-ANSI terminal, whose ANSI.SYS had neither. Whatever is
// not said is taken at its plainest.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

enum class ColourDepth : std::uint8_t {
  kNone,    // no colour: bold and reverse video only
  k8,       // SGR 30-37 and 40-47, a bright foreground as bold (as ANSI.SYS does)
  k16,      // the eight and their bright forms (SGR 90-97, 100-107)
  k256,     // the xterm palette (SGR 38;5 and 48;5)
  k24Bit,   // any colour (SGR 38;2 and 48;2)
};

enum class Charset : std::uint8_t {
  kAscii,     // printable ASCII only
  kUtf8,      // Unicode, as UTF-8
  kCp437,     // the PC's own bytes, as PC-ANSI and BBS terminals read them
  kEightBit,  // another 8-bit set, named by codeset
};

struct TerminalCaps {
  ColourDepth colours = ColourDepth::kNone;
  Charset charset = Charset::kAscii;
  std::string codeset;  // the locale's character set (nl_langinfo's name), for kEightBit
  bool shifts_cells = false;  // moves a row's cells with ICH (CSI n @) and DCH (CSI n P)

  friend bool operator==(const TerminalCaps&, const TerminalCaps&) = default;
};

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

}  // namespace pc
