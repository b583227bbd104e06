// Keys typed ahead at a program in the terminal hosts: the program takes what it reads, one key
// at a time, and the rest stays in the terminal for the shell, even while the program goes on
// without reading (a fade, say); Ctrl+C still ends it then.
#include <gtest/gtest.h>

#include "pc/host/terminal/terminal_text_host.h"
#include "pc/host/terminal/terminal_vga_host.h"
#include "pc/machine.h"
#include "tests/pc/fake_terminal.h"

namespace {

using host_test::FakeTerminal;

constexpr pc::Micros kMs = 1000;

// Animates until a key is waiting, takes it, animates on for half a second and checks for a
// break, as a console write does.
void TakeOneKeyThenFade() {
  do {
    pc::PauseMs(20);
  } while (!pc::KeyWaiting());
  pc::ReadKey();
  pc::PauseMs(500);
  pc::CheckBreak();
}

TEST(TerminalHostsTypeAheadTest, WhatTheProgramDoesNotReadStaysInTheTerminal) {
  using Runner = pc::ProgramEnd (*)(pc::Terminal&, const pc::TerminalCaps&, pc::ProgramMain);
  const std::pair<const char*, Runner> runners[] = {{"text", pc::RunTextOnTerminal},
                                                    {"VGA", pc::RunVgaOnTerminal}};
  for (const auto& [host, run] : runners) {
    FakeTerminal typed({80, 25});
    typed.TypeAt(100 * kMs, "a\x1b[Ab").TypeAt(300 * kMs, "c");
    EXPECT_EQ(run(typed, {}, TakeOneKeyThenFade).code, 0) << host;
    EXPECT_EQ(typed.Unread(), "\x1b[Abc") << host;

    FakeTerminal interrupted({80, 25});
    pc::TerminalEvents interrupt;
    interrupt.interrupt = true;
    interrupted.TypeAt(100 * kMs, "ab").At(300 * kMs, interrupt);
    EXPECT_EQ(run(interrupted, {}, TakeOneKeyThenFade).code, pc::kBreakExitCode)
        << host << ": Ctrl+C while the program reads no key";
    EXPECT_EQ(interrupted.Unread(), "b") << host;
  }
}

}  // namespace
