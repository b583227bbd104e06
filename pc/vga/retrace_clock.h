// The VGA's frame clock in mode 13h: a vertical retrace starts kFrameHz (70.086) times a second, and lasts
// kRetraceMicros. Frame k's retrace starts at the first whole microsecond at or after k / 70.086 s,
// counted from time 0 of the host's monotonic clock, so the pace never drifts whoever reads it.
#pragma once

#include <cstdint>

#include "pc/clock.h"

namespace pc {

// A real VGA in mode 13h holds vertical sync for two of its 449 lines of 31.8 us each.
inline constexpr Micros kRetraceMicros = 64;

// The frame whose retrace started last at or before the time (times are 0 or later).
std::int64_t FrameAt(Micros now);
// When frame k's retrace starts.
Micros RetraceStart(std::int64_t frame);

}  // namespace pc
