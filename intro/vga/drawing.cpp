// The drawing module; see drawing.h.
#include "intro/vga/drawing.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "pc/heap.h"
#include "pc/ports.h"

// Turns pixel coordinates into byte offsets in a page and adds each drawing store to PageStores,
// by width. The screen page is the emulated VGA's own frame, so drawing there needs no copy. The
// off-screen page is reached through a pointer that is null until AllocVirtualScreen returns
// false.
StoreCounts PageStores{};

namespace {

constexpr int kPageWords = sizeof(Page) / 2;

// VirtualScreen's heap block and the page in it, which begins at the block's first byte.
void* VirtualScreenBlock = nullptr;
Page* VirtualScreenPage = nullptr;

std::uint8_t* PixelAddress(std::int16_t x, std::int16_t y, Page& page) {
  return page.data() + y * kPageWidth + x;
}

void StoreByte(std::uint8_t* at, std::uint8_t value) {
  *at = value;
  ++PageStores.Bytes;
}

// Stores count 16-bit words that hold the colour in both bytes.
void StoreColourWords(std::uint8_t* at, std::uint8_t colour, int count) {
  // Colour 0x1F gives 0x1F1F; with both bytes equal, the host's byte order does not matter.
  const std::uint16_t word = static_cast<std::uint16_t>(colour << 8 | colour);
  for (int i = 0; i < count; ++i) std::memcpy(at + 2 * i, &word, sizeof word);
  PageStores.Words += static_cast<std::uint64_t>(count);
}

}  // namespace

void SetVideoMode(std::uint8_t mode) { pc::SetVideoModeBios(mode); }

Page& Screen() { return pc::Vga().frame; }

Page& VirtualScreen() { return *VirtualScreenPage; }

void ShiftLeft(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  // Each row's first store lands at x1 - 1, so x1 = 0 would overwrite the last pixel of the row
  // above, or the byte before the page in row 0.
  const int count = x2 - x1 + 1;
  for (std::int16_t y = y1; y <= y2; ++y) {
    std::uint8_t* from = PixelAddress(x1, y, Screen());
    std::copy(from, from + count, from - 1);  // forward: the destination lies before the source
    PageStores.Bytes += static_cast<std::uint64_t>(count);
  }
}

std::uint8_t GetPixel(std::int16_t x, std::int16_t y, const Page& page) {
  return page[static_cast<std::size_t>(y * kPageWidth + x)];
}

void PutPixel(std::int16_t x, std::int16_t y, std::uint8_t colour, Page& page) {
  StoreByte(PixelAddress(x, y, page), colour);
}

void HLine(std::int16_t x1, std::int16_t x2, std::int16_t y, std::uint8_t colour, Page& page) {
  if (x1 >= x2) std::swap(x1, x2);
  const bool odd_first = x1 % 2 != 0;
  const bool even_last = x2 % 2 == 0;
  const int pixels = x2 - x1 + 1;
  // An odd start and an even end use up two pixels as single bytes, one word's worth. For 3..8, 6
  // / 2 - 1 = 2 words cover 4..7 between bytes at 3 and 8; for 4..4 there are no words, only the
  // last byte.
  const int words = pixels / 2 - (odd_first && even_last ? 1 : 0);
  std::uint8_t* at = PixelAddress(x1, y, page);
  if (odd_first) StoreByte(at++, colour);
  StoreColourWords(at, colour, words);
  if (even_last) StoreByte(at + 2 * words, colour);
}

void CopyPage(const Page& source, Page& destination) {
  for (int i = 0; i < kPageWords; ++i) {
    std::memcpy(destination.data() + 2 * i, source.data() + 2 * i, sizeof(std::uint16_t));
  }
  PageStores.Words += kPageWords;
}

void ClearPage(std::uint8_t colour, Page& page) {
  StoreColourWords(page.data(), colour, kPageWords);
}

bool AllocVirtualScreen() {
  if (pc::HeapLargestFreeBlock() < sizeof(Page)) return true;
  VirtualScreenBlock = pc::HeapAllocate(sizeof(Page));
  VirtualScreenPage = std::launder(static_cast<Page*>(VirtualScreenBlock));
  return false;
}

void FreeVirtualScreen() {
  // The block pointer stays null until a block is taken, so cleaning up after a refused first
  // allocation does nothing.
  if (VirtualScreenBlock != nullptr) pc::HeapRelease(VirtualScreenBlock, sizeof(Page));
}
