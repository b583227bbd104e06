// The facts a terminal gives of itself, as this process sees them: the environment (TERM,
// COLORTERM, STY), the locale's character set and the terminfo entry of TERM (libtinfo).
#pragma once

#include "pc/present/terminal/terminal_capabilities.h"

namespace pc {

// The environment, the locale and the terminfo entry of TERM, as this process sees them.
TerminalFacts ReadTerminalFacts();

// The two together, for a terminal host.
inline TerminalCaps ReadTerminalCaps(const TerminalOptions& options) {
  return DecideTerminalCaps(ReadTerminalFacts(), options);
}

}  // namespace pc
