// The emulated PC as one global block: its host, text screen, key queue, break flag and the timing
// rules shared by every program. Programs call these free functions. Only this module changes the
// machine's state from outside input: it asks the host to wait, and queues the keys, raises the
// break or ends the program from what the wait returns.
//
// Presenting follows a monitor: the screen is shown at most 70 times a second while a program
// works (checked at every pause and key poll), at the start of every mode 13h retrace, and always
// right before the program blocks for a key.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/clock.h"
#include "pc/host.h"
#include "pc/keyboard/key_queue.h"
#include "pc/power_on.h"
#include "pc/text/text_screen.h"

namespace pc {

inline constexpr int kBreakExitCode = 255;

// Thrown by Exit and by a terminating signal; RunProgram catches it.
struct ProgramExit {
  int code;
  int signal_number = 0;  // the terminating signal that ended the program, or 0
};

// Attaches a host and switches the whole PC on: fresh text screen, empty key queue, no break, the
// VGA as after power-on, the heap at its size, the random numbers unseeded.
void Boot(Host& host, const PowerOn& power_on = {});

TextScreen& Text();
KeyQueue& Keys();

// Ends the program with an exit code, as DOS's terminate call.
[[noreturn]] void Exit(int code);

// The break request (Ctrl+C, SIGINT, closing the window). It counts as a waiting key so that a
// polling loop reaches its next key read or console write, where CheckBreak acts on it.
void RequestBreak();
bool BreakPending();
// If a break is pending: writes "^C" and a line break through the console, then Exit(255).
void CheckBreak();

// Sleeps ms milliseconds (never spins), presenting when a frame is due and gathering keys.
void PauseMs(unsigned ms);

// Sleeps until the time, gathering keys meanwhile; presents nothing.
void SleepUntil(Micros until);

// True when a key (or a break request) is waiting; consumes nothing.
bool KeyWaiting();

// Blocks for one key code. Presents first. Acts on a break request.
std::uint8_t ReadKey();

// The VGA's input status register as a retrace wait reads it: sleeps until the retrace bit next
// changes and presents the frame when a retrace starts (see pc/ports.h). Acts on a break request.
std::uint8_t ReadRetraceStatus();

// Presents now, or only when a frame is due since the last present. What is presented is the
// text screen, or the VGA page while a graphics mode has set one with SetVgaDisplay.
void PresentNow();
void PresentIfDue();
void SetVgaDisplay(const VgaState* vga);

// The program's standard output (DOS handle 1); false when it could not be written.
bool WriteStandardOutput(std::string_view bytes);

Micros NowMicros();

}  // namespace pc
