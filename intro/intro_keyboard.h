// The intro's keyboard: the operating system's standard-input services, a status query that
// never waits and an unechoed read, with DOS's handling of Ctrl-C and Ctrl-Break.
#pragma once

#include <cstdint>

// When true, ReadKey hands a Ctrl-C (code 3) to the break handling instead of returning it. The
// intro keeps it false.
extern bool BreakCheck;

// True when a character is waiting; consumes nothing. Like DOS's status query it acts on a
// pending break request, which ends the program with exit code 255.
bool KeyWaiting();

// Waits for the next character and takes it, without echo. An extended key gives 0 on this call
// and its scan code on the next.
std::uint8_t ReadKey();
