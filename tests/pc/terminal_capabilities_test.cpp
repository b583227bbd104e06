// What a terminal is taken to show, from what it says of itself.
#include "pc/host/terminal_io/terminal_facts.h"
#include "pc/present/terminal/terminal_capabilities.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace {

using pc::Charset;
using pc::ColourDepth;

// The leading true marks the entry as found. shifts_cells is not set here, so a test that needs it
// sets it on its own copy. A colour count of -1 stands for an entry without colours, as the vt100
// and dumb rows use it.
pc::TerminfoAnswers Entry(int colours, bool direct = false) { return {true, colours, direct}; }
constexpr pc::TerminfoAnswers kNoEntry{};

TEST(TerminalCapabilitiesTest, DecisionFollowsWhatTheTerminalSays) {
  struct Case {
    const char* name;
    // In order: TERM, COLORTERM, STY, the locale's name, its codeset and the terminfo answers. The
    // rows fill these by position, so a field moved in TerminalFacts would silently give most rows
    // another meaning, as five of the six are strings.
    pc::TerminalFacts facts;
    bool cp437_asked;
    ColourDepth colours;
    Charset charset;
  };
  // COLORTERM lifts xterm-256color and tmux-256color to 24 bits, but under screen, known by TERM
  // or by STY, the entry's own count stands: 8 and 256. The codeset decides the charset, and only
  // when it is empty does the locale's name: "de_DE.utf8" gives UTF-8, "de_DE" gives ASCII. A
  // PC-ANSI type outweighs both entry and codeset: syncterm has 256 direct colours and UTF-8 here,
  // yet gets 8 colours and CP437. Only the monochrome pcansi-m goes below 8.
  const Case cases[] = {
      {"xterm-256color with COLORTERM", {"xterm-256color", "truecolor", "", "C.UTF-8", "UTF-8",
       Entry(256)}, false, ColourDepth::k24Bit, Charset::kUtf8},
      {"COLORTERM=24bit", {"xterm-256color", "24bit", "", "", "UTF-8", Entry(256)}, false,
       ColourDepth::k24Bit, Charset::kUtf8},
      {"xterm-256color over ssh", {"xterm-256color", "", "", "", "UTF-8", Entry(256)}, false,
       ColourDepth::k256, Charset::kUtf8},
      {"plain xterm", {"xterm", "", "", "", "UTF-8", Entry(8)}, false, ColourDepth::k8,
       Charset::kUtf8},
      {"xterm-16color", {"xterm-16color", "", "", "", "UTF-8", Entry(16)}, false,
       ColourDepth::k16, Charset::kUtf8},
      {"Linux console", {"linux", "", "", "", "UTF-8", Entry(8)}, false, ColourDepth::k8,
       Charset::kUtf8},
      {"vt100", {"vt100", "", "", "", "UTF-8", Entry(-1)}, false, ColourDepth::kNone,
       Charset::kUtf8},
      {"a direct-colour entry", {"xterm-direct", "", "", "", "UTF-8", Entry(0x1000000, true)},
       false, ColourDepth::k24Bit, Charset::kUtf8},
      {"GNU screen drops COLORTERM", {"screen", "truecolor", "", "", "UTF-8", Entry(8)}, false,
       ColourDepth::k8, Charset::kUtf8},
      {"inside screen by STY", {"xterm-256color", "truecolor", "1234.pts-0.host", "", "UTF-8",
       Entry(256)}, false, ColourDepth::k256, Charset::kUtf8},
      {"tmux keeps COLORTERM", {"tmux-256color", "truecolor", "", "", "UTF-8", Entry(256)}, false,
       ColourDepth::k24Bit, Charset::kUtf8},
      {"an unknown type", {"xterm-kitty", "", "", "", "UTF-8", kNoEntry}, false,
       ColourDepth::kNone, Charset::kUtf8},
      {"no TERM at all", {"", "", "", "", "ANSI_X3.4-1968", kNoEntry}, false, ColourDepth::kNone,
       Charset::kAscii},
      {"dumb", {"dumb", "", "", "", "UTF-8", Entry(-1)}, false, ColourDepth::kNone,
       Charset::kUtf8},
      {"LANG=C", {"xterm-256color", "", "", "C", "ANSI_X3.4-1968", Entry(256)}, false,
       ColourDepth::k256, Charset::kAscii},
      {"a Latin-1 locale", {"xterm", "", "", "en_US.ISO-8859-1", "ISO-8859-1", Entry(8)}, false,
       ColourDepth::k8, Charset::kEightBit},
      {"a UTF-8 locale that is not installed", {"xterm", "", "", "de_DE.utf8", "", Entry(8)},
       false, ColourDepth::k8, Charset::kUtf8},
      {"another locale that is not installed", {"xterm", "", "", "de_DE", "", Entry(8)}, false,
       ColourDepth::k8, Charset::kAscii},
      {"ansi", {"ansi", "", "", "", "UTF-8", Entry(8)}, false, ColourDepth::k8, Charset::kCp437},
      {"ansi-bbs, without an entry", {"ansi-bbs", "truecolor", "", "", "UTF-8", kNoEntry}, false,
       ColourDepth::k8, Charset::kCp437},
      {"syncterm", {"syncterm", "", "", "", "UTF-8", Entry(256, true)}, false, ColourDepth::k8,
       Charset::kCp437},
      {"pcansi-25", {"pcansi-25", "", "", "", "UTF-8", Entry(8)}, false, ColourDepth::k8,
       Charset::kCp437},
      {"ansi.sys", {"ANSI.SYS", "", "", "", "UTF-8", kNoEntry}, false, ColourDepth::k8,
       Charset::kCp437},
      {"pcansi-m, monochrome", {"pcansi-m", "", "", "", "UTF-8", Entry(-1)}, false,
       ColourDepth::kNone, Charset::kCp437},
      {"ansi-generic is not a PC", {"ansi-generic", "", "", "", "UTF-8", Entry(-1)}, false,
       ColourDepth::kNone, Charset::kUtf8},
      {"CP437 asked for", {"xterm-256color", "truecolor", "", "", "UTF-8", Entry(256)}, true,
       ColourDepth::k8, Charset::kCp437},
  };
  for (const Case& c : cases) {
    const pc::TerminalCaps caps = pc::DecideTerminalCaps(c.facts, {c.cp437_asked});
    EXPECT_EQ(caps.colours, c.colours) << c.name;
    EXPECT_EQ(caps.charset, c.charset) << c.name;
    // The codeset is handed on only with kEightBit, where the glyph table must know which set it
    // is to convert to. The Latin-1 row expects "ISO-8859-1" back; the others expect an empty
    // string, even where the facts named a codeset.
    EXPECT_EQ(caps.codeset, c.charset == Charset::kEightBit ? c.facts.codeset : "") << c.name;
  }
}

// Rows are shifted with ICH and DCH where the entry has them, but never on a PC-ANSI terminal.
TEST(TerminalCapabilitiesTest, RowsAreShiftedWhereTheEntryHasStandardInsertAndDelete) {
  pc::TerminfoAnswers shifting = Entry(256);
  // Set on a copy of the answers, since Entry fills in only the first three.
  shifting.shifts_cells = true;
  const pc::TerminalFacts xterm{"xterm-256color", "", "", "", "UTF-8", shifting};
  EXPECT_TRUE(pc::DecideTerminalCaps(xterm, {}).shifts_cells);
  // The facts are those of the line above, so asking for CP437 is all that turns the shifting off.
  EXPECT_FALSE(pc::DecideTerminalCaps(xterm, {true}).shifts_cells);
  const pc::TerminalFacts syncterm{"syncterm", "", "", "", "UTF-8", shifting};
  // The entry again says that cells can be shifted, so here it is the terminal's type that rules
  // it out.
  EXPECT_FALSE(pc::DecideTerminalCaps(syncterm, {}).shifts_cells);
  const pc::TerminalFacts vt100{"vt100", "", "", "", "UTF-8", Entry(-1)};
  EXPECT_FALSE(pc::DecideTerminalCaps(vt100, {}).shifts_cells);
}

// The terminfo entries themselves: the terminals the programs meet most have the standard ICH
// and DCH; the VT100 had neither.
TEST(TerminalCapabilitiesTest, TerminfoSaysWhichTerminalsShiftCells) {
  const char* const saved = std::getenv("TERM");
  // The text is copied because setenv may invalidate what getenv returned. After the loop the old
  // pointer is only compared with null, to tell an unset TERM from an empty one.
  const std::string saved_term = saved != nullptr ? saved : "";
  const std::pair<const char*, bool> cases[] = {
      {"xterm-256color", true}, {"xterm", true},  {"tmux-256color", true},
      {"screen", true},         {"linux", true},  {"vt100", false},
  };
  for (const auto& [term, shifts] : cases) {
    // TERM must be set before the facts are read, as the entry is looked up by it. The last
    // argument makes setenv replace the value of the round before.
    setenv("TERM", term, 1);
    const pc::TerminalFacts facts = pc::ReadTerminalFacts();
    if (!facts.terminfo.found) continue;  // an entry this machine does not have
    EXPECT_EQ(facts.terminfo.shifts_cells, shifts) << term;
  }
  // Tests that run later in this process see the same environment, so TERM goes back to what it
  // was, and is removed if it was not set. The loop uses EXPECT rather than ASSERT, so a mismatch
  // does not skip this.
  if (saved != nullptr) {
    setenv("TERM", saved_term.c_str(), 1);
  } else {
    unsetenv("TERM");
  }
}

}  // namespace
