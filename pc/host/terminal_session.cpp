// Ending a run held in a raw terminal; see terminal_session.h.
#include "pc/host/terminal_session.h"

#include <csignal>

#include "pc/host/terminal_input.h"

namespace pc {

TerminalRun RunUntilTerminalSignal(Host& host, ProgramMain program) {
  try {
    return {RunProgram(host, program), 0};
  } catch (const TerminalSignal& terminal_signal) {
    return {128 + terminal_signal.signal_number, terminal_signal.signal_number};
  }
}

int EndTerminalRun(const TerminalRun& run) {
  if (run.signal_number != 0) {
    std::signal(run.signal_number, SIG_DFL);
    std::raise(run.signal_number);
  }
  return run.code;
}

}  // namespace pc
