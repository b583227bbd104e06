// One key as the PC's keyboard gives it to a program: a character's DOS byte, an extended key's
// scan code, or the break request (Ctrl+C, Ctrl+Break). Hosts and decoders produce these; only the
// machine puts them into the key queue.
#pragma once

#include <cstdint>

namespace pc {

struct KeyEvent {
  enum class Kind : std::uint8_t { Character, Extended, Break };
  Kind kind;
  std::uint8_t code;  // Character: the DOS byte; Extended: the scan code; Break: 0

  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

}  // namespace pc
