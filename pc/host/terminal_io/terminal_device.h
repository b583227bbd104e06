// The controlling terminal as a device: raw mode and its restoration on every way out (normal end,
// fatal error, a signal whose default action ends the process, crash signals, a library's exit(),
// stop and continue), its size, writing, and waiting for bytes or signals until a deadline. Knows
// nothing of keys or cells.
//
// Output goes through a file description of the device's own, opened non-blocking, so that Send
// never waits and the flags of the description the shell shares stay as they are. What the
// terminal does not take at once waits in an output buffer and goes out from the waits, which
// watch for the terminal taking more. Where the output cannot be opened afresh (a socket), Send
// waits as Write does.
//
// Raw mode is entered without discarding what was typed before, and keeps the terminal's own
// interrupt and suspend keys (Ctrl+C and Ctrl+Z unless the user chose others): they act as
// signals even while the program reads no key, so that keys typed ahead can stay unread in the
// terminal. The quit key is an ordinary key.
//
// Signals are noted by tiny handlers (a flag and a byte on a self-pipe) and acted on in the
// waiting loop; only the crash handlers act themselves: they write a fixed restore string, put the
// saved terminal modes back and re-raise.
#pragma once

#include <unistd.h>

#include <string>
#include <string_view>

#include "pc/host/terminal_io/terminal.h"

namespace pc {

class TerminalDevice final : public Terminal {
 public:
  // True when standard input and output are both a terminal.
  static bool Available();

  // Puts the terminal back on a way out where no destructor runs (a library that ends the
  // process with exit()): the restore string and the saved modes, if a device holds the terminal
  // in raw mode, and the cursor at the start of its line. Async-signal-safe.
  static void RestoreBeforeExit();

  // Enters raw mode on input_fd and installs the signal handlers; output goes to output_fd.
  // restore is written on every way out.
  explicit TerminalDevice(std::string restore, int input_fd = STDIN_FILENO,
                          int output_fd = STDOUT_FILENO);
  ~TerminalDevice() override;  // restores the terminal (unless it is gone)
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  // Monotonic time without the time the process spent stopped by Ctrl+Z.
  Micros Now() override;
  TerminalSize Size() const override;
  void Write(std::string_view bytes) override;
  void Send(std::string_view bytes) override;
  bool Sending() const override { return unsent_from_ < unsent_.size(); }
  bool DropUnsent() override;
  // Also where a stop is carried out: Ctrl+Z (SIGTSTP) restores the terminal and stops the
  // process; once continued, the wait re-enters raw mode and reports a redraw.
  TerminalEvents Wait(Micros deadline, std::size_t read_limit) override;
  bool Gone() const override { return gone_; }
  void Restore() override;

 private:
  // Writes the restore string and puts the saved modes back, unless the terminal is gone.
  void PutBack();
  void Suspend();
  // Writes what the terminal takes now of the output buffer.
  void SendWhatFits();
  // One poll of the terminal, the wake-up pipe and, while bytes are still to go, the output.
  TerminalEvents WaitOnce(Micros deadline, std::size_t read_limit);
  // Writes what the terminal takes at once of the bytes, and returns how many that was.
  std::size_t WriteNow(std::string_view bytes);

  int output_fd_;            // where the device writes
  bool own_output_ = false;  // output_fd_ is the device's own non-blocking description
  std::string unsent_;       // bytes handed to Send, from unsent_from_ on not yet written
  std::size_t unsent_from_ = 0;
  bool gone_ = false;
  bool restored_ = false;
  Micros stopped_ = 0;  // time spent stopped, left out of Now()
};

}  // namespace pc
