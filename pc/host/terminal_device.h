// The controlling terminal as a device: raw mode and its restoration on every way out (normal end,
// fatal error, SIGTERM/SIGHUP/SIGQUIT, crash signals, stop and continue), its size, one write per
// frame, and waiting for bytes or signals until a deadline. Knows nothing of keys or cells.
//
// Signals are noted by tiny handlers (a flag and a byte on a self-pipe) and acted on in the
// waiting loop; only the crash handlers act themselves: they write a fixed restore string, put the
// saved terminal modes back and re-raise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc/host.h"

namespace pc {

struct TerminalSize {
  int columns = 0;
  int rows = 0;
};

// What one wait brought.
struct TerminalEvents {
  std::vector<std::uint8_t> bytes;  // read from the terminal, in order
  bool interrupt = false;           // SIGINT
  bool redraw = false;              // SIGWINCH or SIGCONT: size may differ, screen may be lost
  int terminate_signal = 0;         // SIGTERM, SIGHUP or SIGQUIT received
  bool gone = false;                // the terminal closed (read gave 0 or EIO)
};

class TerminalDevice {
 public:
  // True when standard input and output are both a terminal.
  static bool Available();

  // Enters raw mode and installs the signal handlers. restore is written on every way out.
  explicit TerminalDevice(std::string restore);
  ~TerminalDevice();  // restores the terminal (unless it is gone)
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  TerminalSize Size() const;
  // Writes everything in one write call where the terminal takes it; a vanished terminal is noted.
  void Write(std::string_view bytes);
  // Blocks until bytes or a signal arrive, or the deadline (monotonic microseconds) passes.
  TerminalEvents Wait(Micros deadline);
  bool Gone() const { return gone_; }

  // Restores now (the destructor then does nothing more); used before re-raising a signal.
  void Restore();

  static Micros Now();

 private:
  bool gone_ = false;
  bool restored_ = false;
};

}  // namespace pc
