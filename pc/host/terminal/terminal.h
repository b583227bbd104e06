// What the terminal hosts need of a terminal: its size, writing, waiting for bytes or signals
// until a deadline, and putting it back as it was. The controlling terminal is TerminalDevice;
// tests give the hosts a fake one that records bytes and replays events in virtual time.
#pragma once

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
  bool redraw = false;              // SIGWINCH or SIGCONT: size may differ, screen may be lost
  int terminate_signal = 0;         // SIGTERM, SIGHUP or SIGQUIT received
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
  // Blocks until bytes or a signal arrive, or the deadline passes.
  virtual TerminalEvents Wait(Micros deadline) = 0;
  virtual bool Gone() const = 0;
  // Puts the terminal's modes and look back as they were before the program; once is enough,
  // later calls do nothing.
  virtual void Restore() = 0;
};

}  // namespace pc
