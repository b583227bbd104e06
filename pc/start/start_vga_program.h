// Starts a VGA program where it can be seen: in an SDL2 window when a display opens (in a build
// with the window), otherwise in the terminal as a 320 x 200 screen of half-block cells.
#pragma once

#include "pc/present/terminal/terminal_capabilities.h"
#include "pc/program_runner.h"

namespace pc {

// Returns the program's exit code. With neither a display nor an interactive terminal, prints a
// one-line message and returns 1. The options are for the terminal.
int StartVgaProgram(const char* program_name, ProgramMain program,
                    const TerminalOptions& options = {});

}  // namespace pc
