// The emulated PC as one global block: its host, text screen, key queue, break flag, clock and
// the timing rules shared by every program. Programs call these free functions. Only this module
// changes the machine's state from outside input: it asks the host to wait, and queues the keys,
// raises the break or ends the program from what the wait returns.
//
// Time. The PC has a clock of its own, which pauses move on as a hardware timer would: each pause
// ends at a deadline that follows from the last one, so a late wake-up never lengthens the
// pauses after it. The program may run ahead of a real host's clock by less than a frame, since
// nothing it does between two frames can be seen: the machine sleeps only until a frame is due,
// or while the program blocks for a key, and keys that came meanwhile join the queue at that
// wake-up. When the PC's clock falls behind the host's by more than a little (the process was
// stopped, the computer suspended), it jumps to the host's time instead of racing to catch up.
//
// Presenting follows a monitor: the screen is shown at most 70 times a second while a program
// works (at the frame's time, during pauses and key polls), at the start of every mode 13h
// retrace, and always right before the program blocks for a key.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/clock.h"
#include "pc/exit_codes.h"
#include "pc/host_seam.h"
#include "pc/keyboard/key_queue.h"
#include "pc/power_on.h"
#include "pc/text/text_screen.h"

namespace pc {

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

// Moves the PC's clock on by ms milliseconds (never spins), presenting each frame that falls
// due meanwhile at its time.
void PauseMs(unsigned ms);

// True when a key (or a break request) is waiting; consumes nothing. Costs no system call while
// the host was asked within the last frame (as it is at every frame of an animation).
bool KeyWaiting();

// Blocks for one key code. Presents first. Acts on a break request. A wait moves the PC's clock
// on to the key's arrival.
std::uint8_t ReadKey();

// The VGA's input status register as a retrace wait reads it: moves the PC's clock on until the
// retrace bit next changes, sleeping until a retrace starts and presenting the frame there (see
// pc/ports.h). The retrace runs on the host's clock: a PC that fell behind it skips frames. Acts
// on a break request.
std::uint8_t ReadRetraceStatus();

// Presents now, or only when a frame is due since the last present. What is presented is the
// text screen, or the VGA page while a graphics mode has set one with SetVgaDisplay.
void PresentNow();
void PresentIfDue();
void SetVgaDisplay(const VgaState* vga);

// The program's standard output (DOS handle 1); false when it could not be written.
bool WriteStandardOutput(std::string_view bytes);

// The PC's clock.
Micros NowMicros();

}  // namespace pc
