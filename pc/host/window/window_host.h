// The SDL2 window host: a VGA program's page in a window (sdl_window.h), its keys from the window
// and from the terminal it was started from, its pace from the program's presents at the
// emulated 70.086 Hz retrace. Closing the window ends the program with the break's exit code 255.
// When the program returns to text mode the window closes, and standard output goes to the
// terminal (or wherever standard output leads).
#pragma once

#include <memory>

#include "pc/host/window/sdl_window.h"
#include "pc/program_runner.h"

namespace pc {

// Runs the program with its page in the window and returns its exit code. When standard input
// and output are a terminal, it is held in raw mode meanwhile, so that keys typed there count and
// Ctrl+C there is the break request; a signal whose default action ends the process ends the
// program with the terminal restored and the signal's own exit status.
int RunInWindow(std::unique_ptr<SdlWindow> window, ProgramMain program);

}  // namespace pc
