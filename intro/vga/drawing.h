// The intro's drawing module: the BIOS mode switch and a few primitives on a page of 320 x 200
// one-byte pixels, pixel (x, y) at byte y * 320 + x. A page is the screen (the mode 13h frame
// buffer the monitor shows) or VirtualScreen, an off-screen page in a 64,000-byte heap block.
//
// Nothing here clips or checks its arguments: callers keep 0 <= x <= 319 and 0 <= y <= 199, and
// for ShiftLeft 1 <= X1 <= X2 <= 319 and Y1 <= Y2. Page copies, clears and the middles of lines
// store 16-bit words, the ends of lines single bytes; PageStores counts every store by width.
#pragma once

#include <cstdint>

#include "pc/vga/vga_state.h"

using Page = pc::VgaPage;
static_assert(sizeof(Page) == 64000, "a mode 13h page is 64,000 bytes");

inline constexpr int kPageWidth = 320;

// The number of single-byte and 16-bit word stores the drawing operations have made so far.
struct StoreCounts {
  std::uint64_t Bytes = 0;
  std::uint64_t Words = 0;
};
extern StoreCounts PageStores;

// The BIOS set-mode call: 0x13 for 320 x 200 in 256 colours (frame buffer cleared to 0, the
// BIOS's default colours), 3 for 80 x 25 colour text.
void SetVideoMode(std::uint8_t mode);

// The mode 13h frame buffer.
Page& Screen();

// The off-screen page. Only between a successful AllocVirtualScreen and FreeVirtualScreen.
Page& VirtualScreen();

// On the screen, moves columns X1..X2 of every row Y1..Y2 one column to the left, copying forward
// byte by byte: column X1 - 1 gets the old X1, and column X2 keeps its old pixels.
void ShiftLeft(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

std::uint8_t GetPixel(std::int16_t x, std::int16_t y, const Page& page);
void PutPixel(std::int16_t x, std::int16_t y, std::uint8_t colour, Page& page);

// Fills row Y from the smaller to the larger of X1 and X2, both included: a byte for an odd first
// x, then words (each on an even x), then a byte for an even last x.
void HLine(std::int16_t x1, std::int16_t x2, std::int16_t y, std::uint8_t colour, Page& page);

// All 64,000 bytes, moved or stored as 32,000 words.
void CopyPage(const Page& source, Page& destination);
void ClearPage(std::uint8_t colour, Page& page);

// Takes the 64,000-byte block for VirtualScreen from the heap. Returns true, and changes nothing,
// when the heap's largest free block is smaller than that.
bool AllocVirtualScreen();

// Gives VirtualScreen's block back to the heap, if one was ever taken. Call it once per block.
void FreeVirtualScreen();
