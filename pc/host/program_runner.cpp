// Boot, run, exit code; see program_runner.h.
#include "pc/host/program_runner.h"

#include "pc/machine.h"

namespace pc {

int RunProgram(Host& host, ProgramMain program) {
  Boot(host);
  int code = 0;
  try {
    program();
  } catch (const ProgramExit& exit) {
    code = exit.code;
  }
  PresentNow();
  return code;
}

}  // namespace pc
