// The terminal hosts against a fake terminal: the request to enlarge a small terminal is written
// once per size, 24 rows show the screen without its top row, a resize redraws everything, and
// every way a program ends restores the terminal.
#include <gtest/gtest.h>

#include <string>

#include "pc/host/terminal/terminal_text_host.h"
#include "pc/host/terminal/terminal_vga_host.h"
#include "pc/machine.h"
#include "tests/pc/fake_terminal.h"
#include "tests/pc/terminal_model.h"

namespace {

using host_test::FakeTerminal;
using host_test::Occurrences;

constexpr pc::Micros kMs = 1000;

// The pause of one second leaves room for the events the tests place at 100, 300 and 600 ms.
void ShowHelloAndPause() {
  for (char c : std::string_view("HELLO")) pc::WriteCharacter(pc::Text(), c);
  pc::PauseMs(1000);
}
void ExitWithFive() { pc::Exit(5); }
// This has no end of its own, so a run that comes back was ended by the key or event under test.
void ReadKeysForever() {
  for (;;) pc::ReadKey();
}

TEST(TerminalTextHostTest, TheRequestToEnlargeIsWrittenOncePerSize) {
  FakeTerminal terminal({70, 20});
  // The second size is still too small and so needs a request of its own. The third is large
  // enough, with 400 ms of the pause left for drawing.
  terminal.ResizeAt(300 * kMs, {60, 20}).ResizeAt(600 * kMs, {80, 25});
  EXPECT_EQ(pc::RunTextOnTerminal(terminal, {}, ShowHelloAndPause).code, 0);
  const std::string& written = terminal.Written();
  EXPECT_EQ(Occurrences(written, "Please make this terminal at least 80 x 24 (it is 70 x 20)."), 1)
      << "about 20 presents while it is that small";
  EXPECT_EQ(Occurrences(written, "(it is 60 x 20)."), 1);
  const std::size_t hello = written.find("HELLO");
  ASSERT_NE(hello, std::string::npos) << "drawn once the terminal is large enough";
  // find gives the first HELLO, so nothing was drawn at either of the small sizes.
  EXPECT_GT(hello, written.find("60 x 20"));
}

// Columns and rows count from 1 here, while the terminal model counts from 0. With the top row cut
// off, row 2 becomes the model's row 0 and row 25 its row 23; the cursor at column 7 is found at
// column 6.
void ShowRowsAndPause() {
  pc::MoveCursor(pc::Text(), 1, 2);
  for (char c : std::string_view("SECOND")) pc::WriteCharacter(pc::Text(), c);
  pc::MoveCursor(pc::Text(), 1, 25);
  for (char c : std::string_view("LAST")) pc::WriteCharacter(pc::Text(), c);
  pc::MoveCursor(pc::Text(), 7, 25);
  pc::PauseMs(100);
}

TEST(TerminalTextHostTest, TwentyFourRowsShowTheScreenFromItsSecondRow) {
  FakeTerminal terminal({80, 24});
  EXPECT_EQ(pc::RunTextOnTerminal(terminal, {}, ShowRowsAndPause).code, 0);
  std::string written = terminal.Written();
  EXPECT_EQ(Occurrences(written, "Please make"), 0);
  // What the terminal shows once the host's own start (no autowrap, clear) is left aside.
  const std::string start = "\x1b[?7l\x1b[H\x1b[2J";
  ASSERT_TRUE(written.starts_with(start));
  // The mark's position counts from the beginning of the whole output, so the length of the start
  // is taken off to get the length of what lies between. The restore is cut away too, as it would
  // change what the model shows.
  written = written.substr(start.size(), written.find(host_test::kRestoredMark) - start.size());
  pc_test::TerminalModel shown(80, 24);
  shown.Feed(written);
  EXPECT_EQ(shown.faults, std::vector<std::string>{});
  EXPECT_EQ(shown.At(0, 0).glyph, U'S');
  EXPECT_EQ(shown.At(3, 23).glyph, U'T');
  EXPECT_EQ(shown.CursorRow(), 23) << "the prompt follows the cursor on the terminal's last row";
  EXPECT_EQ(shown.CursorColumn(), 6);
}

TEST(TerminalTextHostTest, AResizeOrAContinueRedrawsEverything) {
  FakeTerminal terminal({80, 25});
  terminal.ResizeAt(300 * kMs, {100, 30});
  // Only redraw is set, as after a stop and continue, so the size stays 100 x 30 and the third
  // drawing cannot come from a resize.
  pc::TerminalEvents continued;
  continued.redraw = true;
  terminal.At(600 * kMs, continued);
  EXPECT_EQ(pc::RunTextOnTerminal(terminal, {}, ShowHelloAndPause).code, 0);
  EXPECT_EQ(Occurrences(terminal.Written(), "HELLO"), 3)
      << "the first frame and each redraw; the presents between change nothing";
  EXPECT_EQ(Occurrences(terminal.Written(), "\x1b[2J"), 3);
}

pc::TerminalEvents Event(bool interrupt, bool gone, int signal_number) {
  pc::TerminalEvents events;
  events.interrupt = interrupt;
  events.gone = gone;
  events.terminate_signal = signal_number;
  return events;
}

TEST(TerminalHostsTest, EveryWayOutRestoresTheTerminalOnce) {
  struct Case {
    const char* way_out;
    pc::ProgramMain program;
    std::optional<pc::TerminalEvents> event;  // at 100 ms
    const char* typed;                        // at 100 ms, when no event
    // The exit code, then the signal. A terminating signal gives 128 plus its number, so 15 ends
    // as 143 and 1 as 129. A break and a lost terminal both give 255 with no signal.
    pc::ProgramEnd end;
  };
  const Case cases[] = {
      {"return", ShowHelloAndPause, std::nullopt, nullptr, {0, 0}},
      {"exit", ExitWithFive, std::nullopt, nullptr, {5, 0}},
      {"Ctrl+C typed", ReadKeysForever, std::nullopt, "\x03", {255, 0}},
      {"SIGINT", ReadKeysForever, Event(true, false, 0), nullptr, {255, 0}},
      {"terminal gone", ReadKeysForever, Event(false, true, 0), nullptr, {255, 0}},
      {"SIGTERM", ReadKeysForever, Event(false, false, 15), nullptr, {143, 15}},
      {"SIGHUP in a pause", ShowHelloAndPause, Event(false, false, 1), nullptr, {129, 1}},
  };
  using Runner = pc::ProgramEnd (*)(pc::Terminal&, const pc::TerminalCaps&, pc::ProgramMain);
  // Both hosts share one signature, so each way out runs through both and must give the same end.
  const std::pair<const char*, Runner> runners[] = {{"text", pc::RunTextOnTerminal},
                                                    {"VGA", pc::RunVgaOnTerminal}};
  for (const auto& [host, run] : runners) {
    for (const Case& c : cases) {
      // A new terminal for each run lets the count of restores start from nothing.
      FakeTerminal terminal({80, 25});
      if (c.event) terminal.At(100 * kMs, *c.event);
      if (c.typed != nullptr) terminal.TypeAt(100 * kMs, c.typed);
      EXPECT_EQ(run(terminal, {}, c.program), c.end) << host << ", " << c.way_out;
      EXPECT_EQ(terminal.Restores(), 1) << host << ", " << c.way_out;
      // With the terminal gone, nothing is asked of the bytes written, but the restore above is
      // still counted.
      if (!terminal.Gone()) {
        EXPECT_TRUE(terminal.Written().ends_with(host_test::kRestoredMark))
            << host << ", " << c.way_out << ": nothing is written after the restore";
      }
    }
  }
}

}  // namespace
