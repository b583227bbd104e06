// The seam between the emulated PC and the machine it runs on. A host supplies five things: the
// time, waiting for input until a deadline (which is also how the PC sleeps), presenting the text
// buffer, presenting the VGA page, and the program's standard output; and it says whether its
// clock is virtual. Input comes back from the wait as a value; the host never changes the machine
// itself. Everything else - what a pause is, when a frame is due, what a key or a vanished
// terminal means - is decided once in pc/machine.cpp for every host (terminal, SDL2 window,
// scripted tests).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "pc/clock.h"
#include "pc/keyboard/key_event.h"

namespace pc {

struct TextScreen;
struct VgaState;

// What one wait brought, in the order it happened.
struct HostInput {
  std::vector<KeyEvent> keys;  // typed keys; a Break key is the break request
  bool gone = false;           // the terminal or window went away: the program ends (255)
  int terminate_signal = 0;    // SIGTERM, SIGHUP...: the program stops with that signal

  bool Empty() const { return keys.empty() && !gone && terminate_signal == 0; }
};

// Where the program stands with its keys while the machine waits.
enum class KeyWait : std::uint8_t {
  kPause,     // it is not looking for a key: a host may leave new keys where they are (in the
              // terminal), so that what the program never reads stays for the next program
  kLooking,   // it looks for a key (polls or blocks) and has none: a host takes one if typed
  kBuffered,  // its key buffer already holds a key or a break
};

class Host {
 public:
  virtual ~Host() = default;

  // Monotonic time; only differences matter.
  virtual Micros NowMicros() = 0;

  // True for a clock that moves only while the machine waits (the scripted test host). Waiting
  // then costs nothing, so the machine waits out every pause and looks at every key poll, and
  // never runs ahead of that clock. A real clock moves by itself; the machine runs ahead of it by
  // less than a frame and sleeps only where a frame is due or it blocks for a key.
  virtual bool ClockIsVirtual() const { return false; }

  // Blocks until input arrives or the deadline has passed, whichever is first, and returns what
  // came (empty at the deadline). A deadline in the past only collects what is already there.
  // keys says where the program stands with its keys: a real host reads a new key only while it
  // is looking, a scripted typist types whenever the buffer is empty.
  virtual HostInput WaitInput(Micros deadline, KeyWait keys) = 0;

  // Shows the text buffer as it is now.
  virtual void PresentText(const TextScreen& screen) = 0;

  // Shows the VGA page through the DAC as it is now. Hosts without graphics ignore it.
  virtual void PresentVga(const VgaState& vga) { (void)vga; }

  // Line-oriented standard output of a program in text mode (the intro's credits, the heap's
  // report). Returns false when the bytes could not be written.
  virtual bool WriteStandardOutput(std::string_view bytes) = 0;
};

}  // namespace pc
