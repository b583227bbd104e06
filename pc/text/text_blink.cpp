// The character blink's phase; see text_blink.h.
#include "pc/text/text_blink.h"

namespace pc {

// Derives the blink phase from the time alone, with no stored state: even-numbered periods of
// kBlinkToggleMicros show the characters, odd ones hide them.
bool BlinkVisible(Micros now) { return (now / kBlinkToggleMicros) % 2 == 0; }

Micros NextBlinkToggleMicros(Micros now) {
  return (now / kBlinkToggleMicros + 1) * kBlinkToggleMicros;
}

bool ScreenHasBlinkingCells(const TextScreen& screen) {
  for (int cell = 0; cell < kTextCellCount; ++cell) {
    if (CellAttribute(screen, cell) & kAttributeBlink) return true;
  }
  return false;
}

}  // namespace pc
