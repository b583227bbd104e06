// Terminal events -> host input, a key's worth of bytes at a time; see terminal_input.h.
#include "pc/host/terminal_io/terminal_input.h"

namespace pc {

HostInput DecodeTerminalEvents(const TerminalEvents& events, TerminalKeyDecoder& decoder,
                               Micros now) {
  HostInput input;
  input.gone = events.gone;
  input.terminate_signal = events.terminate_signal;
  if (events.interrupt) input.keys.push_back({KeyEvent::Kind::Break, 0});
  // What timed out before these bytes came (the host may wake late) is resolved first, so a
  // lone Esc never joins bytes that arrived after its deadline.
  if (const auto deadline = decoder.Deadline(); deadline && *deadline <= now) {
    decoder.Expire(now, input.keys);
  }
  if (!events.bytes.empty()) decoder.Feed(events.bytes, now, input.keys);
  return input;
}

TerminalKeyDecoder::Encoding KeyEncoding(const TerminalCaps& caps) {
  switch (caps.charset) {
    case Charset::kUtf8: return TerminalKeyDecoder::Encoding::Utf8;
    case Charset::kCp437: return TerminalKeyDecoder::Encoding::Cp437;
    case Charset::kAscii:
    case Charset::kEightBit: break;
  }
  return TerminalKeyDecoder::Encoding::EightBit;
}

Micros WithDecoderDeadline(Micros deadline, const TerminalKeyDecoder& decoder) {
  const auto own = decoder.Deadline();
  return own && *own < deadline ? *own : deadline;
}

std::size_t KeyReadLimit(const TerminalKeyDecoder& decoder, bool looking) {
  return looking || decoder.Deadline() ? 1 : 0;
}

TerminalInput WaitTerminalInput(Terminal& terminal, TerminalKeyDecoder& decoder, Micros wake,
                                bool looking) {
  TerminalInput result;
  HostInput& input = result.input;
  Micros until = WithDecoderDeadline(wake, decoder);
  for (;;) {
    const TerminalEvents events = terminal.Wait(until, KeyReadLimit(decoder, looking));
    result.redraw = result.redraw || events.redraw;
    const HostInput decoded = DecodeTerminalEvents(events, decoder, terminal.Now());
    input.keys.insert(input.keys.end(), decoded.keys.begin(), decoded.keys.end());
    input.gone = input.gone || decoded.gone;
    if (decoded.terminate_signal != 0) input.terminate_signal = decoded.terminate_signal;
    // The rest of a key begun is taken at once when its bytes are already there.
    if (events.bytes.empty() || !decoder.Deadline() || !input.Empty()) return result;
    until = terminal.Now();
  }
}

}  // namespace pc
