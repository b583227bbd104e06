// The program's heap as DOS gives it: a fixed number of free bytes, a query for the largest block
// that can still be had, and allocations that fail rather than grow. Blocks are real memory; the
// heap keeps every live block, so that starting afresh returns them all, as DOS frees a program's
// memory when it ends.
#pragma once

#include <cstddef>

namespace pc {

// About what a 640 KB PC leaves a small program once DOS and its drivers are loaded.
inline constexpr std::size_t kDefaultHeapFreeBytes = 560 * 1024;
inline constexpr int kHeapOverflowExitCode = 203;

// The largest block HeapAllocate can give now. The heap does not fragment: this is all free bytes.
std::size_t HeapLargestFreeBlock();

// A zeroed block of the size, or nullptr when no block that large is free.
void* HeapAllocate(std::size_t bytes);

// Gives back a block from HeapAllocate, with the size it was allocated with.
void HeapRelease(void* block, std::size_t bytes);

// Starts the heap afresh with this many free bytes, releasing every live block. For hosts and
// tests; a new process starts with kDefaultHeapFreeBytes.
void SetHeapFreeBytes(std::size_t bytes);

// The out-of-memory report on standard output, then the end of the program with exit code 203.
[[noreturn]] void HeapOverflow();

}  // namespace pc
