// What the terminal hosts share on the way in: one wait's terminal events become the host's
// input - the decoded keys, Ctrl+C's SIGINT as the break key, a vanished terminal, a terminating
// signal.
#pragma once

#include "pc/host.h"
#include "pc/host/terminal/terminal.h"
#include "pc/keyboard/terminal_key_decoder.h"

namespace pc {

// Decodes the events of one wait that ended at now. The decoder resolves a lone Esc once its
// deadline has passed, before it takes the bytes that came later.
HostInput DecodeTerminalEvents(const TerminalEvents& events, TerminalKeyDecoder& decoder,
                               Micros now);

// The earlier of a deadline and the decoder's own.
Micros WithDecoderDeadline(Micros deadline, const TerminalKeyDecoder& decoder);

}  // namespace pc
