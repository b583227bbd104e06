// Ending a run held in a raw terminal; see terminal_run.h.
#include "pc/host/terminal_io/terminal_run.h"

#include <csignal>

namespace pc {

int EndTerminalRun(const ProgramEnd& end) {
  if (end.signal_number != 0) {
    std::signal(end.signal_number, SIG_DFL);
    std::raise(end.signal_number);
  }
  return end.code;
}

}  // namespace pc
