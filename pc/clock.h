// Time on the emulated PC: monotonic microseconds, and the VGA's frame period, which paces both
// the presenting of the screen and the mode 13h retrace.
#pragma once

#include <cstdint>
#include <limits>

namespace pc {

using Micros = std::int64_t;  // monotonic time in microseconds; only differences matter
inline constexpr Micros kNoDeadline = std::numeric_limits<Micros>::max();

// The VGA's vertical refresh in mode 13h and in 80 x 25 text mode.
inline constexpr double kFrameHz = 70.086;
inline constexpr Micros kFrameMicros = 14268;  // 1 / 70.086 Hz
static_assert(kFrameMicros == static_cast<Micros>(1'000'000 / kFrameHz));

}  // namespace pc
