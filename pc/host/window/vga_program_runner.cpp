// Window first, terminal second; see vga_program_runner.h.
#include "pc/host/window/vga_program_runner.h"

#include <optional>
#include <string>

#include "pc/host/terminal/terminal_vga_host.h"
#include "pc/host/window/window_run.h"

namespace pc {

int RunVgaProgram(const char* program_name, ProgramMain program,
                  const TerminalOptions& options) {
  if (DisplayNamed()) {
    std::string why_not;
    const std::optional<int> code =
        RunInWindowIfOneOpens(program_name, program, WindowScreen::kVgaPage, why_not);
    // Any exit code, zero or not, means the program has had its run; going on would start it a
    // second time in the terminal.
    if (code) return *code;
  }
  // Both a missing display and a window that failed to open lead here, and why_not is dropped.
  return RunVgaInTerminal(program_name, program, options);
}

}  // namespace pc
