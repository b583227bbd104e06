// A door's terminal: the caller's terminal at the far end of the BBS's connection, seen through
// the connection (the inherited socket or standard input and output, as a TerminalDevice). It
// speaks telnet on a telnet connection, has the size the caller's terminal reported (80 x 25
// unless it answers otherwise), and ends the call - as a terminal that has gone away - when the
// caller has been idle too long or the time the BBS gave the call has run out, after telling the
// caller why.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "pc/host/door/door32_sys.h"
#include "pc/host/door/telnet.h"
#include "pc/host/terminal_io/terminal.h"

namespace pc {

// The size in a cursor position report (ESC [ row ; column R) among the bytes, which is taken out
// of them; nothing when there is none.
std::optional<TerminalSize> TakeCursorReport(std::vector<std::uint8_t>& bytes);

// A caller who types no key for this long is told so and the call ends.
inline constexpr Micros kDoorIdleLimit = Micros{10} * 60 * 1000 * 1000;

struct DoorLimits {
  Micros idle_limit = kNoDeadline;     // no key for this long ends the call
  Micros session_limit = kNoDeadline;  // the call ends this long after it started
};

// The limits of the call the drop file describes: no key for 10 minutes, or the minutes the BBS
// left the caller.
DoorLimits LimitsOf(const DropFile& drop_file);

class DoorTerminal final : public Terminal {
 public:
  DoorTerminal(Terminal& connection, bool telnet, DoorLimits limits);

  // Asks the caller's terminal for its size (the cursor sent to 999,999, then a position
  // report) and waits up to wait_micros for the answer; keys typed meanwhile are kept.
  void QuerySize(Micros wait_micros);

  Micros Now() override { return connection_.Now(); }
  TerminalSize Size() const override { return size_; }
  void Write(std::string_view bytes) override;
  TerminalEvents Wait(Micros deadline, std::size_t read_limit) override;
  bool Gone() const override { return ended_ || connection_.Gone(); }
  void Restore() override { connection_.Restore(); }

 private:
  // Reads what the connection brings until the deadline, telnet commands taken out.
  TerminalEvents Receive(Micros deadline, std::size_t read_limit);
  void End(std::string_view why);

  Terminal& connection_;
  bool telnet_;
  DoorLimits limits_;
  TelnetInput telnet_input_;
  TerminalSize size_{80, 25};
  Micros session_end_;
  Micros last_key_;
  std::vector<std::uint8_t> typed_early_;  // keys that came with the size report
  bool ended_ = false;
};

}  // namespace pc
