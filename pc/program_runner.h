// Runs a program on the emulated PC: boots the machine on a host, calls the program's main
// routine, and turns its end - a return, pc::Exit, a break or a terminating signal - into an
// exit code.
#pragma once

#include "pc/host_seam.h"
#include "pc/power_on.h"

namespace pc {

using ProgramMain = void (*)();

struct ProgramEnd {
  int code = 0;           // 0 when the main routine returns; 128 + the signal that stopped it
  int signal_number = 0;  // the terminating signal, or 0

  friend bool operator==(const ProgramEnd&, const ProgramEnd&) = default;
};

// Boots and runs; presents the last screen once the program has ended, unless a signal stopped it.
ProgramEnd RunProgram(Host& host, ProgramMain program, const PowerOn& power_on = {});

}  // namespace pc
