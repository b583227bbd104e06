// Terminal or window for a text program; see text_program_runner.h.
#include "pc/host/window/text_program_runner.h"

#include <cstdio>
#include <optional>
#include <string>

#include "pc/host/terminal/terminal_device.h"
#include "pc/host/terminal/terminal_text_host.h"
#include "pc/host/window/window_run.h"

namespace pc {

int RunTextModeProgram(const char* program_name, ProgramMain program, TextScreenChoice choice,
                       const TerminalOptions& options) {
  const bool terminal = TerminalDevice::Available();
  // An explicit request for the terminal goes there even when none is available, leaving
  // RunInTerminal to deal with that.
  if (choice == TextScreenChoice::kTerminal ||
      (choice == TextScreenChoice::kAutomatic && terminal)) {
    return RunInTerminal(program_name, program, options);
  }
  // This reason stands when no display is named; otherwise RunInWindowIfOneOpens gets the string
  // by reference for its own.
  std::string why_not = "no display is named (DISPLAY, WAYLAND_DISPLAY)";
  if (DisplayNamed()) {
    const std::optional<int> code =
        RunInWindowIfOneOpens(program_name, program, WindowScreen::kTextMode, why_not);
    // Tests whether there is a code, not its value: a program that ran and returned 0 ends here
    // too.
    if (code) return *code;
  }
  if (choice == TextScreenChoice::kWindow) {
    std::fprintf(stderr, "%s: no window could be opened: %s.\n", program_name, why_not.c_str());
  } else {
    // Reached only for the automatic choice without a terminal, since kTerminal has already
    // returned.
    std::fprintf(stderr,
                 "%s needs an interactive terminal of at least 80 x 24, or a display for its "
                 "window.\n",
                 program_name);
  }
  return 1;
}

}  // namespace pc
