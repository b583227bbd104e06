// Opening a window for a program, for the VGA and the text programs alike: a window is tried only
// where the environment names a display, and only a display that answers counts.
#pragma once

#include <optional>
#include <string>

#include "pc/host/window/sdl_window.h"
#include "pc/program_runner.h"

namespace pc {

// True when the environment names a display (DISPLAY, WAYLAND_DISPLAY) or a video driver
// (SDL_VIDEODRIVER). Without one - an SSH session, a text console - a program stays in its
// terminal rather than taking over the machine's screen.
bool DisplayNamed();

// Starts SDL's video, opens a window titled with the program's name and runs the program in it
// (window_host.h), then shuts SDL down. Returns the program's exit code, or nothing when no
// window opened; then why_not says why.
std::optional<int> RunInWindow(const char* program_name, ProgramMain program, WindowScreen screen,
                               std::string& why_not);

}  // namespace pc
