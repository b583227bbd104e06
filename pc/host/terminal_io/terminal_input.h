// What the terminal hosts share on the way in: one wait's terminal events become the host's
// input - the decoded keys, Ctrl+C's SIGINT as the break key, a vanished terminal, a terminating
// signal.
//
// Keys are taken from the terminal one at a time and only when the program looks for one, as a
// PC program takes them from the keyboard buffer: what it never reads stays in the terminal for
// the shell.
#pragma once

#include <cstddef>

#include "pc/host/terminal_io/terminal.h"
#include "pc/host_seam.h"
#include "pc/keyboard/terminal_key_decoder.h"
#include "pc/present/terminal/terminal_capabilities.h"

namespace pc {

// Decodes the events of one wait that ended at now. The decoder resolves a lone Esc once its
// deadline has passed, before it takes the bytes that came later.
HostInput DecodeTerminalEvents(const TerminalEvents& events, TerminalKeyDecoder& decoder,
                               Micros now);

// How the terminal's key bytes from 0x80 up are to be read, from the character set it shows.
TerminalKeyDecoder::Encoding KeyEncoding(const TerminalCaps& caps);

// The earlier of a deadline and the decoder's own.
Micros WithDecoderDeadline(Micros deadline, const TerminalKeyDecoder& decoder);

// How many bytes the next terminal wait may read: one while the decoder is in the middle of a key
// (it may be complete after any byte), one to begin a key when the program looks for one, and
// otherwise none.
std::size_t KeyReadLimit(const TerminalKeyDecoder& decoder, bool looking);

// What one wait on the terminal brought, decoded.
struct TerminalInput {
  HostInput input;
  bool redraw = false;  // the screen must be drawn whole (resize, continue after a stop)
};

// Waits on the terminal until wake (or the decoder's deadline, if earlier) and decodes what came.
// Bytes are read as KeyReadLimit allows; a key begun is read to its end while its bytes are
// there, so a key arrives whole in one wait.
TerminalInput WaitTerminalInput(Terminal& terminal, TerminalKeyDecoder& decoder, Micros wake,
                                bool looking);

}  // namespace pc
