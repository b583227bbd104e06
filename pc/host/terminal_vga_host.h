// The terminal as a 320 x 200 screen, for VGA programs when no window can be opened: the page is
// drawn in half-block cells (pc/vga/half_block_picture.h), 4:3 and centred, with only the changed
// cells sent, one write per frame, at the pace the program presents (the 70.086 Hz retrace). In
// text mode the terminal is cleared and shows the program's standard output as it is written.
// Keys, Ctrl+C and signals are the terminal host's; the terminal is restored at the end, and the
// shell's prompt continues below what the program left on it.
#pragma once

#include "pc/host/program_runner.h"

namespace pc {

// Runs the program in the controlling terminal and returns its exit code. Without a terminal
// (standard input or output redirected) prints a one-line message and returns 1. A terminal that
// goes away ends the program with 255; SIGTERM, SIGHUP and SIGQUIT end it with the terminal
// restored and the signal's own exit status.
int RunVgaInTerminal(const char* program_name, ProgramMain program);

}  // namespace pc
