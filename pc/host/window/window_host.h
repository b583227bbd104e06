// The SDL2 window host: the program's screen in a window (sdl_window.h), its keys from the window
// and from the terminal it was started from, its pace from the program's presents at the emulated
// 70.086 Hz. Closing the window ends the program with the break's exit code 255.
//
// A VGA program's window shows its mode 13h page; when the program returns to text mode the window
// closes, and standard output goes to the terminal (or wherever standard output leads). A text
// program's window shows the 80 x 25 text screen as the VGA draws it
// (pc/present/picture/text_mode_picture.h), with its blinking cells and cursor redrawn at the VGA's
// rates while the program waits.
//
// In either window, Alt+Enter switches between the window and the whole desktop, and F12 saves a
// screenshot of the emulated screen into the current directory (pc/host/window/screenshot_file.h)
// and names it on standard error; neither key reaches the program.
#pragma once

#include <memory>

#include "pc/host/window/sdl_window.h"
#include "pc/program_runner.h"

namespace pc {

// Runs the program with its screen in the window and returns its exit code. program_name names
// the screenshots. When standard input and output are a terminal, it is held in raw mode
// meanwhile, so that keys typed there count and Ctrl+C there is the break request; a signal whose
// default action ends the process ends the program with the terminal restored and the signal's
// own exit status.
int RunOnOpenWindow(std::unique_ptr<SdlWindow> window, WindowScreen screen,
                    const char* program_name, ProgramMain program);

}  // namespace pc
