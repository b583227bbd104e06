// Keys typed at a terminal, for whole-program runs on the scripted host: the DOS key codes that a
// terminal's bytes give, decoded as the terminal hosts decode them (each call is one read, and
// whatever is pending at its end times out, as a lone Esc does). The break request is no key
// code and is left out.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/keyboard/terminal_key_decoder.h"

namespace test_support {

inline std::string TypedAtTerminal(std::string_view bytes) {
  pc::TerminalKeyDecoder decoder;
  std::vector<pc::KeyEvent> keys;
  decoder.Feed({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, 0, keys);
  decoder.Expire(pc::TerminalKeyDecoder::kPendingTimeout, keys);
  std::string codes;
  for (const pc::KeyEvent& key : keys) {
    if (key.kind == pc::KeyEvent::Kind::Break) continue;
    if (key.kind == pc::KeyEvent::Kind::Extended) codes += '\0';
    codes += static_cast<char>(key.code);
  }
  return codes;
}

}  // namespace test_support
