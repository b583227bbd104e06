// The run of a program on a host that holds the terminal in raw mode: how it ends. A terminating
// signal (SIGTERM, SIGHUP, SIGQUIT) stops the run with the signal's exit status; once the caller
// has restored the terminal, the signal is raised again so that the shell sees it as such.
#pragma once

#include "pc/host/program_runner.h"

namespace pc {

struct TerminalRun {
  int code = 0;
  int signal_number = 0;  // the terminating signal, or 0
};

// Runs the program on the host; its exit code, or 128 + the signal that stopped it.
TerminalRun RunUntilTerminalSignal(Host& host, ProgramMain program);

// Call after the terminal is restored: raises the run's terminating signal again, if there was
// one, and otherwise returns the exit code.
int EndTerminalRun(const TerminalRun& run);

}  // namespace pc
