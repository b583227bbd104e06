// What the terminal hosts need of a terminal: its size, writing, waiting for bytes or signals
// until a deadline, and putting it back as it was. The controlling terminal is TerminalDevice;
// tests give the hosts a fake one that records bytes and replays events in virtual time.
//
// The terminal's input queue is the keyboard buffer the next program inherits: a wait reads no
// more bytes than it is allowed, and what it leaves stays there for the program's later reads or
// for the shell once the program has ended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "pc/clock.h"

namespace pc {

struct TerminalSize {
  int columns = 0;
  int rows = 0;

  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// What one wait brought.
struct TerminalEvents {
  std::vector<std::uint8_t> bytes;  // read from the terminal, in order
  bool interrupt = false;           // SIGINT
  bool redraw = false;              // resized, or continued after a stop: the screen is lost
  int terminate_signal = 0;         // a signal whose default action ends the process
  bool gone = false;                // the terminal closed (read gave 0 or EIO)
};

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Monotonic time, as the waits measure it.
  virtual Micros Now() = 0;
  virtual TerminalSize Size() const = 0;
  // Writes everything where the terminal takes it; a vanished terminal is noted (Gone).
  virtual void Write(std::string_view bytes) = 0;
  // Blocks until a signal arrives or the deadline passes, or - when read_limit is not 0 - until
  // bytes arrive, and reads at most read_limit of them. With read_limit 0 typed bytes neither
  // wake the wait nor leave the terminal; a hang-up still ends it.
  virtual TerminalEvents Wait(Micros deadline, std::size_t read_limit) = 0;
  virtual bool Gone() const = 0;
  // Puts the terminal's modes and look back as they were before the program; once is enough,
  // later calls do nothing.
  virtual void Restore() = 0;
};

}  // namespace pc
