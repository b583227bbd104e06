// Window first, terminal second; see start_vga_program.h.
#include "pc/start/start_vga_program.h"

#include <optional>
#include <string>

#include "pc/start/start_in_terminal.h"
#if SCENE_WITH_WINDOW
#include "pc/host/window/window_run.h"
#endif

namespace pc {

int StartVgaProgram(const char* program_name, ProgramMain program,
                    const TerminalOptions& options) {
#if SCENE_WITH_WINDOW
  if (DisplayNamed()) {
    // The reason is dropped, since the terminal is still to be tried.
    std::string why_not;
    const std::optional<int> code =
        RunInWindow(program_name, program, WindowScreen::kVgaPage, why_not);
    // Tests the optional, not the number: an exit code of 0 also returns here, or the program
    // would run again in the terminal.
    if (code) return *code;
  }
#endif
  return StartVgaInTerminal(program_name, program, options);
}

}  // namespace pc
