// Window first, terminal second; see intro_runner.h.
#include "pc/sdl/intro_runner.h"

#include <SDL.h>

#include <string>

#include "pc/host/terminal_vga_host.h"
#include "pc/sdl/window_host.h"

namespace pc {

int RunIntro(const char* program_name, ProgramMain program) {
  // The terminal hosts handle SIGINT and SIGTERM themselves.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(program_name, error);
    if (window) {
      const int code = RunInWindow(std::move(window), program);
      SDL_Quit();
      return code;
    }
    SDL_Quit();
  }
  return RunVgaInTerminal(program_name, program);
}

}  // namespace pc
