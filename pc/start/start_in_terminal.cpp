// The controlling terminal around a run on a terminal host; see start_in_terminal.h.
#include "pc/start/start_in_terminal.h"

#include <cstdio>

#include "pc/host/terminal/terminal_text_host.h"
#include "pc/host/terminal/terminal_vga_host.h"
#include "pc/host/terminal_io/terminal_device.h"
#include "pc/host/terminal_io/terminal_facts.h"
#include "pc/host/terminal_io/terminal_run.h"
#include "pc/present/terminal/cell_grid_presenter.h"

namespace pc {
namespace {

using TerminalRun = ProgramEnd (*)(Terminal&, const TerminalCaps&, ProgramMain);

// Runs the program with run on the controlling terminal, or says what the program needs
// (needs, after its name) where there is none.
int StartInTerminal(const char* program_name, ProgramMain program, const TerminalOptions& options,
                    TerminalRun run, const char* needs) {
  if (!TerminalDevice::Available()) {
    std::fprintf(stderr, "%s needs %s.\n", program_name, needs);
    return 1;
  }
  const TerminalCaps caps = ReadTerminalCaps(options);
  ProgramEnd end;
  {
    // What the terminal gets back besides its modes: plain colours, and the autowrap that the
    // hosts turn off.
    TerminalDevice device(TerminalRestoreString(caps) + "\x1b[?7h");
    end = run(device, caps, program);
  }
  return EndTerminalRun(end);
}

}  // namespace

int StartTextInTerminal(const char* program_name, ProgramMain program,
                        const TerminalOptions& options) {
  return StartInTerminal(program_name, program, options, RunTextOnTerminal,
                         "an interactive terminal of at least 80 x 24");
}

int StartVgaInTerminal(const char* program_name, ProgramMain program,
                       const TerminalOptions& options) {
  return StartInTerminal(program_name, program, options, RunVgaOnTerminal,
                         "a display or an interactive terminal");
}

}  // namespace pc
