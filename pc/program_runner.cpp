// Boot, run, exit code; see program_runner.h.
#include "pc/program_runner.h"

#include "pc/machine.h"

namespace pc {

ProgramEnd RunProgram(Host& host, ProgramMain program, const PowerOn& power_on) {
  Boot(host, power_on);
  ProgramEnd end;
  try {
    program();
  } catch (const ProgramExit& exit) {
    end = {exit.code, exit.signal_number};
  }
  // A terminating signal stops at once; otherwise the screen the program left is shown.
  if (end.signal_number == 0) PresentNow();
  return end;
}

}  // namespace pc
