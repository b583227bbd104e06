// The heap's free-byte accounting, its exact-fit edge and the out-of-memory ending.
#include "pc/heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "pc/host/scripted/scripted_host.h"
#include "pc/machine.h"
#include "pc/program_runner.h"

namespace {

// Checks the heap's bookkeeping by comparing the free-byte count before and after calls. The tests
// share that one count, so those that allocate set it first through SetHeapFreeBytes or Boot.
// HeapAllocate takes bytes from it, and HeapRelease returns the number of bytes the caller passes,
// which has to match the request.
TEST(HeapTest, AllocationsSucceedExactlyUpToTheLargestFreeBlock) {
  struct Case {
    std::size_t free_bytes;
    std::size_t request;
    bool succeeds;
  };
  // A request equal to the free bytes still fits and one byte more fails. A request for 0 bytes
  // gives a non-null block even when nothing is free.
  const Case cases[] = {
      {64000, 64000, true}, {63999, 64000, false}, {64001, 64000, true},
      {0, 0, true},         {0, 1, false},         {pc::kDefaultHeapFreeBytes, 64000 + 15872, true},
  };
  for (const Case& c : cases) {
    pc::SetHeapFreeBytes(c.free_bytes);
    void* block = pc::HeapAllocate(c.request);
    EXPECT_EQ(block != nullptr, c.succeeds) << c.request << " of " << c.free_bytes;
    EXPECT_EQ(pc::HeapLargestFreeBlock(), c.succeeds ? c.free_bytes - c.request : c.free_bytes)
        << "a failed allocation takes nothing";
  }
}

TEST(HeapTest, ReleasedBlocksReturnTheirBytes) {
  pc::SetHeapFreeBytes(100000);
  void* page = pc::HeapAllocate(64000);
  void* font = pc::HeapAllocate(15872);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(pc::HeapLargestFreeBlock(), 100000u - 64000 - 15872);
  // Only 20128 bytes are left here, so a second 64000 fails. The sums below also show that the
  // failure took nothing.
  EXPECT_EQ(pc::HeapAllocate(64000), nullptr);
  pc::HeapRelease(page, 64000);
  EXPECT_EQ(pc::HeapLargestFreeBlock(), 100000u - 15872);
  pc::HeapRelease(font, 15872);
  EXPECT_EQ(pc::HeapLargestFreeBlock(), 100000u);
}

TEST(HeapTest, BlocksAreZeroedAndDoNotOverlap) {
  pc::SetHeapFreeBytes(pc::kDefaultHeapFreeBytes);
  auto* a = static_cast<std::uint8_t*>(pc::HeapAllocate(64000));
  auto* b = static_cast<std::uint8_t*>(pc::HeapAllocate(64000));
  // The OR is 0 only when both bytes are 0.
  for (int i = 0; i < 64000; ++i) ASSERT_EQ(a[i] | b[i], 0) << i;
  std::memset(a, 0xAA, 64000);
  std::memset(b, 0x55, 64000);
  // Block b was filled last, so a's final byte would read 0x55 if b began inside a.
  EXPECT_EQ(a[63999], 0xAA);
  EXPECT_EQ(b[0], 0x55);
  pc::HeapRelease(a, 64000);
  pc::HeapRelease(b, 64000);
}

TEST(HeapTest, OverflowReportsOnStandardOutputAndEndsWith203) {
  pc::ScriptedHost host;
  const pc::ProgramEnd end = pc::RunProgram(host, [] { pc::HeapOverflow(); });
  EXPECT_EQ(end.code, 203);
  EXPECT_EQ(host.StandardOutput(), "Runtime error 203: Heap overflow.\r\n");
}

TEST(HeapTest, PowerOnStartsFromTheDefaultHeapOrTheOneItIsGiven) {
  // Using up a 10-byte heap first means the default size seen below can only come from Boot.
  pc::SetHeapFreeBytes(10);
  ASSERT_NE(pc::HeapAllocate(10), nullptr);
  pc::ScriptedHost host;
  pc::Boot(host);
  EXPECT_EQ(pc::HeapLargestFreeBlock(), pc::kDefaultHeapFreeBytes);
  pc::Boot(host, {.heap_free_bytes = 63999});
  EXPECT_EQ(pc::HeapLargestFreeBlock(), 63999u);
}

}  // namespace
