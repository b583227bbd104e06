// The emulated PC as one global block: its host, text screen, key queue, break flag and the timing
// rules shared by every program. Programs call these free functions; hosts feed keys and breaks in
// and are asked to present.
//
// Presenting follows a monitor: the screen is shown at most 70 times a second while a program
// works (checked at every pause and key poll), and always right before it blocks for a key.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "pc/host.h"
#include "pc/keyboard/key_queue.h"
#include "pc/text/text_screen.h"

namespace pc {

inline constexpr int kBreakExitCode = 255;
inline constexpr Micros kFrameMicros = 14268;  // 1 / 70.086 Hz

// Thrown by Exit; the host's runner catches it, restores the terminal and returns the code.
struct ProgramExit {
  int code;
};

// Attaches a host and starts a fresh machine: fresh text screen, empty key queue, no break.
void Boot(Host& host);
Host& CurrentHost();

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

// True when a key (or a break request) is waiting; consumes nothing.
bool KeyWaiting();

// Blocks for one key code. Presents first. Acts on a break request.
std::uint8_t ReadKey();

// Presents now, or only when a frame is due since the last present. What is presented is the
// text screen, or the VGA page while a graphics mode has set one with SetVgaDisplay.
void PresentNow();
void PresentIfDue();
void SetVgaDisplay(const VgaState* vga);

Micros NowMicros();

}  // namespace pc
