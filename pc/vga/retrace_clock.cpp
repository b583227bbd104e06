// Frame numbers and retrace times in exact integer arithmetic; see retrace_clock.h.
#include "pc/vga/retrace_clock.h"

namespace pc {
namespace {

// 70.086 Hz as frames per 10^9 microseconds. Products are split so that nothing overflows
// 64 bits for any clock value.
constexpr std::int64_t kFramesPerGigaMicros = 70086;
constexpr std::int64_t kGiga = 1000000000;
static_assert(kFramesPerGigaMicros == static_cast<std::int64_t>(kFrameHz * 1000 + 0.5));

}  // namespace

std::int64_t FrameAt(Micros now) {
  return now / kGiga * kFramesPerGigaMicros + now % kGiga * kFramesPerGigaMicros / kGiga;
}

Micros RetraceStart(std::int64_t frame) {
  const std::int64_t whole = frame / kFramesPerGigaMicros;
  const std::int64_t part = frame % kFramesPerGigaMicros;
  return whole * kGiga + (part * kGiga + kFramesPerGigaMicros - 1) / kFramesPerGigaMicros;
}

}  // namespace pc
