// Starts a text program as a BBS door: the BBS starts it with a DOOR32.SYS drop file
// (pc/host/door/door32_sys.h) and it talks to the caller over the connection the file names - the
// inherited telnet socket, or standard input and output - in CP437 with ANSI colours, or in plain
// ASCII for a caller without ANSI. The program's files go into the current directory, which the BBS
// sets.
//
// A caller who hangs up (the connection closes, a read or a write fails) ends the program at once
// with exit code 255, as a terminal that goes away does; so do 10 minutes without a key, and the
// end of the time the drop file gives the call, after the caller is told why.
#pragma once

#include "pc/program_runner.h"

namespace pc {

// A drop file that cannot be used: reported on standard error.
inline constexpr int kBadDropFileExitCode = 1;

int StartDoor(const char* program_name, const char* drop_file_path, ProgramMain program);

}  // namespace pc
