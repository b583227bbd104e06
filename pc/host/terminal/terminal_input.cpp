// Terminal events -> host input; see terminal_input.h.
#include "pc/host/terminal/terminal_input.h"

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

Micros WithDecoderDeadline(Micros deadline, const TerminalKeyDecoder& decoder) {
  const auto own = decoder.Deadline();
  return own && *own < deadline ? *own : deadline;
}

}  // namespace pc
