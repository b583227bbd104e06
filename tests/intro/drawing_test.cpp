// The drawing module: lines written as bytes at the ends and words in the middle, the band shift,
// pixels, whole-page copies and clears, and the heap block behind VirtualScreen.
#include "intro/vga/drawing.h"

#include <gtest/gtest.h>

#include "pc/heap.h"
#include "pc/host/scripted/scripted_host.h"
#include "pc/machine.h"

namespace {

// Both values are non-zero and differ from each other, so a skipped byte and one wrongly zeroed
// each fail a comparison.
constexpr std::uint8_t kBackground = 7;
constexpr std::uint8_t kInk = 200;

// AllocVirtualScreen returns true on failure, hence the ASSERT_FALSE. The counters are reset last,
// so a test counts just its own stores.
class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::Boot(host_);
    ASSERT_FALSE(AllocVirtualScreen());
    Screen().fill(kBackground);
    VirtualScreen().fill(kBackground);
    PageStores = StoreCounts{};
  }
  pc::ScriptedHost host_;
};

// The value wraps at 256, but neighbours still differ by 3 along a row and by 11 down a column, so
// a band moved by one column or row too many shows up.
std::uint8_t PatternAt(int x, int y) { return static_cast<std::uint8_t>(x * 3 + y * 11); }

TEST_F(DrawingTest, HLineWritesByteEndsAndWordMiddlesAndPaintsExactlyItsPixels) {
  struct Case {
    std::int16_t x1, x2;
    int first, last;  // the pixels painted
    std::uint64_t bytes, words;
  };
  // An odd left end and an even right end each cost one byte store, and the pixels between go out
  // in pairs as words. For 1..318 that is a byte at 1, 158 words over 2..317 and a byte at 318.
  // For 2..5 both ends fall on pair boundaries, so two words do it all.
  const Case cases[] = {
      {0, 319, 0, 319, 0, 160},   {319, 0, 0, 319, 0, 160},  // either direction, whole row
      {5, 5, 5, 5, 1, 0},         {4, 4, 4, 4, 1, 0},        // one pixel, odd or even
      {3, 4, 3, 4, 2, 0},         {2, 5, 2, 5, 0, 2},        // two bytes; two words
      {1, 318, 1, 318, 2, 158},   {318, 1, 1, 318, 2, 158},  // both ends single
      {0, 2, 0, 2, 1, 1},         {1, 3, 1, 3, 1, 1},        // one end single
      {300, 319, 300, 319, 0, 10},
  };
  for (const Case& c : cases) {
    for (Page* page : {&Screen(), &VirtualScreen()}) {
      page->fill(kBackground);
      PageStores = StoreCounts{};
      HLine(c.x1, c.x2, 100, kInk, *page);
      EXPECT_EQ(PageStores.Bytes, c.bytes) << c.x1 << ".." << c.x2;
      EXPECT_EQ(PageStores.Words, c.words) << c.x1 << ".." << c.x2;
      // The whole page is checked, not just row 100, so a store that spills into a neighbouring
      // row fails too.
      for (int i = 0; i < static_cast<int>(sizeof(Page)); ++i) {
        const int x = i % kPageWidth;
        const bool painted = i / kPageWidth == 100 && x >= c.first && x <= c.last;
        ASSERT_EQ((*page)[static_cast<std::size_t>(i)], painted ? kInk : kBackground)
            << c.x1 << ".." << c.x2 << " at byte " << i;
      }
    }
  }
}

TEST_F(DrawingTest, ShiftLeftMovesTheBandOneColumnAndLeavesTheLastColumnAndOtherRows) {
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) Screen()[static_cast<std::size_t>(y * 320 + x)] = PatternAt(x, y);
  }
  // The arguments name the source rectangle: columns 1 to 319 land in 0 to 318. Column 319 has no
  // source to its right and keeps its old pixel.
  ShiftLeft(1, 184, 319, 199);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const bool in_band = y >= 184 && x < 319;
      ASSERT_EQ(Screen()[static_cast<std::size_t>(y * 320 + x)],
                in_band ? PatternAt(x + 1, y) : PatternAt(x, y))
          << x << "," << y;
    }
  }
}

TEST_F(DrawingTest, PixelsAreRowMajorOnEitherPageAndTheLastOneIsByte63999) {
  struct Case {
    std::int16_t x, y;
    std::size_t byte;
  };
  // The byte is y * 320 + x, so (17, 42) gives 13440 + 17 = 13457.
  for (const Case& c : {Case{0, 0, 0}, Case{319, 0, 319}, Case{0, 1, 320}, Case{17, 42, 13457},
                        Case{319, 199, 63999}}) {
    for (Page* page : {&Screen(), &VirtualScreen()}) {
      PutPixel(c.x, c.y, kInk, *page);
      EXPECT_EQ((*page)[c.byte], kInk);
      EXPECT_EQ(GetPixel(c.x, c.y, *page), kInk);
    }
  }
  EXPECT_EQ(Screen(), VirtualScreen()) << "each write went to its own page only";
}

TEST_F(DrawingTest, CopyPageAndClearPageMoveAllBytesAsWords) {
  for (int i = 0; i < static_cast<int>(sizeof(Page)); ++i) {
    // i * 13 alone would repeat every 256 bytes. The row term breaks that repeat, so a block
    // copied from the wrong offset is noticed.
    VirtualScreen()[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 13 + i / 320);
  }
  PageStores = StoreCounts{};
  CopyPage(VirtualScreen(), Screen());
  EXPECT_EQ(Screen(), VirtualScreen());
  EXPECT_EQ(PageStores.Words, 32000u);

  ClearPage(kInk, Screen());
  for (std::uint8_t pixel : Screen()) ASSERT_EQ(pixel, kInk);
  // The counters were not reset after the copy, so this is the sum of two pages of 32,000 words
  // each.
  EXPECT_EQ(PageStores.Words, 64000u);
  EXPECT_EQ(PageStores.Bytes, 0u);
}

TEST(VirtualScreenTest, TakesItsBlockWhenExactly64000BytesAreFreeAndGivesItBack) {
  pc::ScriptedHost host;
  pc::Boot(host, {.heap_free_bytes = 64000});
  ASSERT_FALSE(AllocVirtualScreen());
  EXPECT_EQ(pc::HeapLargestFreeBlock(), 0u);
  VirtualScreen()[63999] = kInk;  // the whole page lies in the block
  FreeVirtualScreen();
  EXPECT_EQ(pc::HeapLargestFreeBlock(), 64000u);
}

// Together with the test above this pins the limit: 64,000 bytes are enough, 63,999 are not, and
// the failed request leaves the heap as it was.
TEST(VirtualScreenTest, OneByteShortReportsFailureAndTakesNothing) {
  pc::ScriptedHost host;
  pc::Boot(host, {.heap_free_bytes = 63999});
  EXPECT_TRUE(AllocVirtualScreen());
  EXPECT_EQ(pc::HeapLargestFreeBlock(), 63999u);
}

}  // namespace
