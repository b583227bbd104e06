// The controlling terminal around a run on a terminal host; see start_in_terminal.h.
#include "pc/start/start_in_terminal.h"

#include <cstdio>
#include <string>

#include "pc/host/terminal/terminal_text_host.h"
#include "pc/host/terminal/terminal_vga_host.h"
#include "pc/host/terminal_io/terminal_device.h"
#include "pc/host/terminal_io/terminal_facts.h"
#include "pc/host/terminal_io/terminal_run.h"
#include "pc/present/terminal/cell_grid_presenter.h"

namespace pc {
namespace {

// What the terminal gets back when the program ends, besides its modes: plain colours, and
// autowrap, which the hosts turn off.
std::string RestoreString(const TerminalCaps& caps) {
  return TerminalRestoreString(caps) + "\x1b[?7h";
}

}  // namespace

int StartTextInTerminal(const char* program_name, ProgramMain program,
                        const TerminalOptions& options) {
  if (!TerminalDevice::Available()) {
    std::fprintf(stderr, "%s needs an interactive terminal of at least 80 x 24.\n", program_name);
    return 1;
  }
  const TerminalCaps caps = ReadTerminalCaps(options);
  ProgramEnd end;
  {
    TerminalDevice device(RestoreString(caps));
    end = RunTextOnTerminal(device, caps, program);
  }
  return EndTerminalRun(end);
}

int StartVgaInTerminal(const char* program_name, ProgramMain program,
                       const TerminalOptions& options) {
  if (!TerminalDevice::Available()) {
    std::fprintf(stderr, "%s needs a display or an interactive terminal.\n", program_name);
    return 1;
  }
  const TerminalCaps caps = ReadTerminalCaps(options);
  ProgramEnd end;
  {
    TerminalDevice device(RestoreString(caps));
    end = RunVgaOnTerminal(device, caps, program);
  }
  return EndTerminalRun(end);
}

}  // namespace pc
