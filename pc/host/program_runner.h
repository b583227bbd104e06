// Runs a program on the emulated PC: boots the machine on a host, calls the program's main
// routine, and turns its end - a return, pc::Exit or a break - into an exit code.
#pragma once

#include "pc/host.h"

namespace pc {

using ProgramMain = void (*)();

// Returns the program's exit code: 0 when its main routine returns.
int RunProgram(Host& host, ProgramMain program);

}  // namespace pc
