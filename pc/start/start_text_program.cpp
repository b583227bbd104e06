// Terminal or window for a text program; see start_text_program.h.
#include "pc/start/start_text_program.h"

#include <cstdio>
#include <optional>
#include <string>

#include "pc/host/terminal_io/terminal_device.h"
#include "pc/start/start_in_terminal.h"
#if SCENE_WITH_WINDOW
#include "pc/host/window/window_run.h"
#endif

namespace pc {
namespace {

// This build has the window (SDL2 and libpng were found).
constexpr bool kWindowBuilt = SCENE_WITH_WINDOW != 0;

// Runs the program in a window where a display is named; nothing when none opens, and then
// why_not says why.
std::optional<int> StartInWindow(const char* program_name, ProgramMain program,
                                 std::string& why_not) {
#if SCENE_WITH_WINDOW
  if (!DisplayNamed()) return std::nullopt;
  return RunInWindow(program_name, program, WindowScreen::kTextMode, why_not);
#else
  (void)program_name;
  (void)program;
  why_not = "this build has no window";
  return std::nullopt;
#endif
}

}  // namespace

int StartTextProgram(const char* program_name, ProgramMain program, TextScreenChoice choice,
                     const TerminalOptions& options) {
  const bool terminal = TerminalDevice::Available();
  if (choice == TextScreenChoice::kTerminal ||
      (choice == TextScreenChoice::kAutomatic && (terminal || !kWindowBuilt))) {
    return StartTextInTerminal(program_name, program, options);
  }
  std::string why_not = "no display is named (DISPLAY, WAYLAND_DISPLAY)";
  if (const std::optional<int> code = StartInWindow(program_name, program, why_not)) return *code;
  if (choice == TextScreenChoice::kWindow) {
    std::fprintf(stderr, "%s: no window could be opened: %s.\n", program_name, why_not.c_str());
  } else {
    std::fprintf(stderr,
                 "%s needs an interactive terminal of at least 80 x 24, or a display for its "
                 "window.\n",
                 program_name);
  }
  return 1;
}

}  // namespace pc
