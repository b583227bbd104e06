// A window for a program, if one opens; see window_run.h.
#include "pc/host/window/window_run.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "pc/exit_codes.h"
#include "pc/host/terminal_io/terminal_device.h"
#include "pc/host/window/window_host.h"

namespace pc {
namespace {

// Xlib ends the process with exit() when its connection to the X server breaks (the server was
// killed, say), after saying so on standard error. For the program that is its window going
// away: the run ends as for a closed window, with the terminal it was started from restored.
bool g_window_open = false;

void EndRunOfLostWindow() {
  if (!g_window_open) return;
  TerminalDevice::RestoreBeforeExit();
  std::_Exit(kBreakExitCode);
}

// SDL falls back to drivers that show nothing when no real display answers.
bool DisplayOpened() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const std::string_view name(driver);
  return name != "offscreen" && name != "dummy";
}

}  // namespace

bool DisplayNamed() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

std::optional<int> RunInWindow(const char* program_name, ProgramMain program, WindowScreen screen,
                               std::string& why_not) {
  // The terminal hosts handle SIGINT and SIGTERM themselves.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    why_not = SDL_GetError();
    return std::nullopt;
  }
  static const bool exit_hooked = std::atexit(EndRunOfLostWindow) == 0;
  g_window_open = exit_hooked;
  std::unique_ptr<SdlWindow> window;
  if (DisplayOpened()) {
    window = SdlWindow::Open(program_name, screen);
    if (!window) why_not = SDL_GetError();
  } else {
    why_not = "no display answered";
  }
  if (!window) {
    SDL_Quit();
    g_window_open = false;
    return std::nullopt;
  }
  const int code = RunOnOpenWindow(std::move(window), screen, program_name, program);
  SDL_Quit();
  g_window_open = false;
  return code;
}

}  // namespace pc
