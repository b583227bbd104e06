// The hosts' clock: CLOCK_MONOTONIC in microseconds, which sleeps and waits are measured against.
#pragma once

#include <time.h>

#include "pc/clock.h"

namespace pc {

inline Micros MonotonicMicros() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return Micros{now.tv_sec} * 1000000 + now.tv_nsec / 1000;
}

}  // namespace pc
