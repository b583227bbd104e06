// The controlling terminal as a device: raw mode and its restoration on every way out (normal end,
// fatal error, SIGTERM/SIGHUP/SIGQUIT, crash signals, stop and continue), its size, one write per
// frame, and waiting for bytes or signals until a deadline. Knows nothing of keys or cells.
//
// Signals are noted by tiny handlers (a flag and a byte on a self-pipe) and acted on in the
// waiting loop; only the crash handlers act themselves: they write a fixed restore string, put the
// saved terminal modes back and re-raise.
#pragma once

#include <unistd.h>

#include <string>
#include <string_view>

#include "pc/host/terminal/terminal.h"

namespace pc {

class TerminalDevice final : public Terminal {
 public:
  // True when standard input and output are both a terminal.
  static bool Available();

  // Enters raw mode on input_fd and installs the signal handlers; output goes to output_fd.
  // restore is written on every way out.
  explicit TerminalDevice(std::string restore, int input_fd = STDIN_FILENO,
                          int output_fd = STDOUT_FILENO);
  ~TerminalDevice() override;  // restores the terminal (unless it is gone)
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  Micros Now() override;
  TerminalSize Size() const override;
  // One write call where the terminal takes it all.
  void Write(std::string_view bytes) override;
  TerminalEvents Wait(Micros deadline) override;
  bool Gone() const override { return gone_; }
  void Restore() override;

 private:
  bool gone_ = false;
  bool restored_ = false;
};

}  // namespace pc
