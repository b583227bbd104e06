// The text mode's character blink: cells with the blink bit show their character and hide it in
// turn, toggling every 16 frames of the VGA's refresh, whatever shows the screen.
#pragma once

#include "pc/clock.h"
#include "pc/text/text_screen.h"

namespace pc {

// The VGA's character blink toggles every 16 frames: about 228 ms on, 228 ms off.
inline constexpr Micros kBlinkToggleMicros = 16 * kFrameMicros;

// Whether blinking cells show their character (the "on" phase) at a monotonic time.
bool BlinkVisible(Micros now);

// The first time after now at which the blink phase changes.
Micros NextBlinkToggleMicros(Micros now);

// True when any cell has the blink bit, so its look depends on the blink phase.
bool ScreenHasBlinkingCells(const TextScreen& screen);

}  // namespace pc
