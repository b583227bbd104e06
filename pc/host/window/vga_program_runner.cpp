// Window first, terminal second; see vga_program_runner.h.
#include "pc/host/window/vga_program_runner.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "pc/host/terminal/terminal_vga_host.h"
#include "pc/host/window/window_host.h"

namespace pc {
namespace {

// A window is tried only where the environment names a display (or a video driver): without
// one - an SSH session, a text console - the program plays in its terminal rather than taking over
// the machine's screen.
bool DisplayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// SDL falls back to drivers that show nothing when no real display answers.
bool DisplayOpened() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const std::string_view name(driver);
  return name != "offscreen" && name != "dummy";
}

}  // namespace

int RunVgaProgram(const char* program_name, ProgramMain program,
                  const TerminalOptions& options) {
  // The terminal hosts handle SIGINT and SIGTERM themselves.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (DisplayNamed() && SDL_Init(SDL_INIT_VIDEO) == 0) {
    std::unique_ptr<SdlWindow> window;
    if (DisplayOpened()) window = SdlWindow::Open(program_name);
    if (window) {
      const int code = RunInWindow(std::move(window), program);
      SDL_Quit();
      return code;
    }
    SDL_Quit();
  }
  return RunVgaInTerminal(program_name, program, options);
}

}  // namespace pc
