// Starts a text-mode program where it is asked to, or where it can be seen: in the terminal, or,
// in a build with the window, in a window that shows the 80 x 25 text screen as the VGA draws it.
#pragma once

#include "pc/present/terminal/terminal_capabilities.h"
#include "pc/program_runner.h"

namespace pc {

enum class TextScreenChoice {
  kAutomatic,  // the terminal when standard input and output are one, else a window on a display
  kWindow,     // a window (--window)
  kTerminal,   // the terminal (--terminal)
};

// Returns the program's exit code. A window is tried only where the environment names a display
// (pc/host/window/window_run.h). When the chosen screen cannot be had - no window opens, or no
// terminal is there, or (automatically) neither - prints a one-line message naming the program
// and returns 1. The options are for the terminal.
int StartTextProgram(const char* program_name, ProgramMain program, TextScreenChoice choice,
                     const TerminalOptions& options = {});

}  // namespace pc
