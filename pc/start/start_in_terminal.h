// Starting a program in the controlling terminal: what the terminal can show is read from the
// environment, the locale and terminfo (and the user's options), the terminal is held in raw mode
// for the run and put back on every way out.
//
// Without a terminal (standard input or output redirected) each prints a one-line message naming
// the program and returns 1. A terminal that goes away ends the program with 255; a signal whose
// default action ends the process (SIGTERM, SIGHUP, SIGUSR1...) ends it with the terminal restored
// and the signal's own exit status; Ctrl+Z suspends it with the terminal restored.
#pragma once

#include "pc/present/terminal/terminal_capabilities.h"
#include "pc/program_runner.h"

namespace pc {

// A text program on the 80 x 25 screen (pc/host/terminal/terminal_text_host.h); returns its exit
// code.
int StartTextInTerminal(const char* program_name, ProgramMain program,
                        const TerminalOptions& options = {});

// A VGA program on the 320 x 200 page in half-block cells (pc/host/terminal/terminal_vga_host.h);
// returns its exit code.
int StartVgaInTerminal(const char* program_name, ProgramMain program,
                       const TerminalOptions& options = {});

}  // namespace pc
