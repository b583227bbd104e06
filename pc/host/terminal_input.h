// What the terminal hosts share: their terminal's bytes and signals become the PC's keys and break
// requests, and a terminating signal or a vanished terminal ends the program.
#pragma once

#include "pc/host/terminal_device.h"
#include "pc/keyboard/terminal_key_decoder.h"

namespace pc {

// Thrown when SIGTERM, SIGHUP or SIGQUIT arrives: the runner restores the terminal, then
// re-raises the signal.
struct TerminalSignal {
  int signal_number;
};

// Puts one decoded key into the key queue, or a break into the break flag.
void PushKey(const KeyEvent& key);

// Feeds the events of one wait into the key queue and the break flag; the decoder resolves a lone
// Esc once its deadline has passed. Throws TerminalSignal, or ends the program with 255 when the
// terminal is gone.
void DeliverTerminalEvents(const TerminalEvents& events, TerminalKeyDecoder& decoder);

// The earlier of a deadline and the decoder's own.
Micros WithDecoderDeadline(Micros deadline, const TerminalKeyDecoder& decoder);

// True when the terminal's colour capabilities include 24-bit colour (COLORTERM).
bool TerminalHasTrueColour();

}  // namespace pc
