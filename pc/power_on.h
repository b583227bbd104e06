// What the emulated PC has when it is switched on. Tests give a smaller heap.
#pragma once

#include <cstddef>

#include "pc/heap.h"

namespace pc {

struct PowerOn {
  std::size_t heap_free_bytes = kDefaultHeapFreeBytes;
};

}  // namespace pc
