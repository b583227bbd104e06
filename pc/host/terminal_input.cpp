// Terminal events -> keys, breaks and endings; see terminal_input.h.
#include "pc/host/terminal_input.h"

#include <cstdlib>
#include <string_view>

#include "pc/machine.h"

namespace pc {

void PushKey(const KeyEvent& key) {
  switch (key.kind) {
    case KeyEvent::Kind::Character: Keys().PushCharacter(key.code); break;
    case KeyEvent::Kind::Extended: Keys().PushExtended(key.code); break;
    case KeyEvent::Kind::Break: RequestBreak(); break;
  }
}

void DeliverTerminalEvents(const TerminalEvents& events, TerminalKeyDecoder& decoder) {
  if (events.gone) Exit(kBreakExitCode);
  if (events.terminate_signal != 0) throw TerminalSignal{events.terminate_signal};
  if (events.interrupt) RequestBreak();
  std::vector<KeyEvent> keys;
  const Micros now = TerminalDevice::Now();
  // What timed out before these bytes came (the host may wake late) is resolved first, so a
  // lone Esc never joins bytes that arrived after its deadline.
  if (const auto deadline = decoder.Deadline(); deadline && *deadline <= now) {
    decoder.Expire(now, keys);
  }
  if (!events.bytes.empty()) decoder.Feed(events.bytes, now, keys);
  for (const KeyEvent& key : keys) PushKey(key);
}

Micros WithDecoderDeadline(Micros deadline, const TerminalKeyDecoder& decoder) {
  const auto own = decoder.Deadline();
  return own && *own < deadline ? *own : deadline;
}

bool TerminalHasTrueColour() {
  const char* colour_term = std::getenv("COLORTERM");
  if (colour_term == nullptr) return false;
  const std::string_view value(colour_term);
  return value == "truecolor" || value == "24bit";
}

}  // namespace pc
