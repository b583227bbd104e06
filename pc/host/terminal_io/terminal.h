// What the terminal hosts need of a terminal: its size, writing (waiting for a slow terminal to
// take the bytes, or handing them over without waiting), waiting for bytes or signals until a
// deadline, and putting it back as it was. The controlling terminal is TerminalDevice;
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
  // Writes everything, waiting as long as the terminal takes; what Send left still to go goes
  // first. A vanished terminal is noted (Gone).
  virtual void Write(std::string_view bytes) = 0;
  // Hands the bytes over without waiting: the terminal takes what it can at once, and the rest
  // goes out in order during the waits, as the terminal drains. A terminal that cannot hold
  // bytes back writes them as Write does.
  virtual void Send(std::string_view bytes) { Write(bytes); }
  // True while bytes handed over by Send are still to go out.
  virtual bool Sending() const { return false; }
  // Forgets what Send handed over that has not gone out yet, for when what comes next makes it
  // useless (the screen is about to be cleared). What went out may then end inside an escape
  // sequence or a character, so the next bytes must begin with ESC, which ends either. True
  // when bytes were dropped.
  virtual bool DropUnsent() { return false; }
  // Blocks until a signal arrives or the deadline passes, or - when read_limit is not 0 - until
  // bytes arrive, and reads at most read_limit of them. With read_limit 0 typed bytes neither
  // wake the wait nor leave the terminal; a hang-up still ends it. While Send's bytes are still
  // to go, the wait passes them on as the terminal takes them, and also ends once the last of
  // them has gone.
  virtual TerminalEvents Wait(Micros deadline, std::size_t read_limit) = 0;
  virtual bool Gone() const = 0;
  // Puts the terminal's modes and look back as they were before the program; once is enough,
  // later calls do nothing.
  virtual void Restore() = 0;
};

}  // namespace pc
