// The end of a run that held the terminal in raw mode. A terminating signal (one whose default
// action ends the process) stops the program with the signal's exit status; once the terminal is
// restored, the signal is raised again so that the shell sees it as such.
#pragma once

#include "pc/program_runner.h"

namespace pc {

// Call after the terminal is restored: raises the run's terminating signal again, if there was
// one, and otherwise returns the exit code.
int EndTerminalRun(const ProgramEnd& end);

}  // namespace pc
