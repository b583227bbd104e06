// The terminal host: the emulated PC's text screen in the user's terminal, and the terminal's
// bytes as the PC's keys. The screen takes the top-left 80 x 25 cells; a smaller terminal shows
// a request to enlarge it until it is large enough. When the program ends, the terminal is
// restored and the shell's prompt continues below the emulated cursor, as after a DOS program.
#pragma once

#include "pc/host/program_runner.h"

namespace pc {

// Runs the program in the controlling terminal and returns its exit code. Without a terminal
// (standard input or output redirected) prints a one-line message and returns 1. A terminal
// that goes away ends the program with 255; SIGTERM, SIGHUP and SIGQUIT end it with the terminal
// restored and the signal's own exit status.
int RunInTerminal(const char* program_name, ProgramMain program);

}  // namespace pc
