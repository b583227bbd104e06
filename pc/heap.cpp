// Heap accounting over real allocations; see heap.h.
#include "pc/heap.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "pc/machine.h"

namespace pc {
namespace {

// Models a fixed-size heap as a count of free bytes beside the list of blocks handed out.
// Allocating lowers the count, and releasing raises it by the size the caller passes, so that size
// must be the one allocated. The allocation functions all work on the single instance that State()
// holds.
struct Heap {
  std::size_t free_bytes = kDefaultHeapFreeBytes;
  std::vector<std::unique_ptr<std::uint8_t[]>> live_blocks;
};

Heap& State() {
  static Heap heap;
  return heap;
}

}  // namespace

std::size_t HeapLargestFreeBlock() { return State().free_bytes; }

void* HeapAllocate(std::size_t bytes) {
  Heap& heap = State();
  // With 100 bytes free, a request for 100 succeeds and leaves 0; one for 101 changes nothing.
  if (bytes > heap.free_bytes) return nullptr;
  heap.free_bytes -= bytes;
  heap.live_blocks.push_back(std::make_unique<std::uint8_t[]>(bytes));
  return heap.live_blocks.back().get();
}

void HeapRelease(void* block, std::size_t bytes) {
  Heap& heap = State();
  const auto live = std::find_if(heap.live_blocks.begin(), heap.live_blocks.end(),
                                 [block](const auto& owned) { return owned.get() == block; });
  // An address not in the list, nullptr included, leaves the count as it is.
  if (live == heap.live_blocks.end()) return;
  heap.live_blocks.erase(live);
  heap.free_bytes += bytes;
}

void SetHeapFreeBytes(std::size_t bytes) {
  Heap& heap = State();
  heap.live_blocks.clear();
  heap.free_bytes = bytes;
}

void HeapOverflow() {
  WriteStandardOutput("Runtime error 203: Heap overflow.\r\n");
  Exit(kHeapOverflowExitCode);
}

}  // namespace pc
