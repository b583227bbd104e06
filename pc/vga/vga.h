// The emulated VGA as programs reach it: the frame buffer, the DAC's index and data ports, the
// input status port with its vertical-retrace bit, and the BIOS mode switch.
//
// Register table (8-bit ports):
//   0x3C7 write  DAC read index: the next reads of 0x3C9 start at this register, red first
//   0x3C8 write  DAC write index: the next writes to 0x3C9 start at this register, red first
//   0x3C9 r/w    DAC data: red, green, blue of one register, then on to the next (255 wraps to 0);
//                six bits are kept on write. Reading and writing keep separate positions.
//   0x3DA read   input status 1: bit 3 (and bit 0) set during the vertical retrace
// Other ports read 0xFF and ignore writes.
//
// Pacing. Nothing spins: a read of 0x3DA returns the retrace bit as it is at that moment and then
// sleeps (gathering keys and breaks) until the bit next changes. A read outside the retrace thus
// returns 0 at the start of the next retrace, where the frame is presented; a read inside it
// returns 1 at its end. The usual wait - poll while the bit is 1, then while it is 0 - therefore
// returns one frame after the last, in real and in virtual time, and a register or pixel written
// after it shows with the next frame. A real clock wakes late and a present takes time, far more
// than the retrace's 64 us, so a retrace that a read slept into lasts until the next read has
// seen it: a late host drops frames but never misses every retrace.
#pragma once

#include <cstdint>

#include "pc/vga/retrace_clock.h"
#include "pc/vga/vga_state.h"

namespace pc {

inline constexpr std::uint16_t kDacReadIndexPort = 0x3C7;
inline constexpr std::uint16_t kDacWriteIndexPort = 0x3C8;
inline constexpr std::uint16_t kDacDataPort = 0x3C9;
inline constexpr std::uint16_t kInputStatusPort = 0x3DA;
inline constexpr std::uint8_t kStatusVerticalRetrace = 0x08;
inline constexpr std::uint8_t kStatusDisplayBlanked = 0x01;

VgaState& Vga();

// A VGA as after power-on: frame buffer cleared, the BIOS default colours, port positions 0.
void ResetVga();

void OutPort(std::uint16_t port, std::uint8_t value);
std::uint8_t InPort(std::uint16_t port);

// The BIOS set-mode call. 0x13: frame buffer to 0, the BIOS default colours, and the display
// shows the VGA page. 3: the 80 x 25 colour text console, cleared to light grey on black with the
// cursor home and visible. Either shows at once. Other modes are not emulated and change nothing.
void SetVideoModeBios(std::uint8_t mode);

// A six-bit DAC component (0..63) as eight bits, spreading 63 to 255.
constexpr std::uint8_t Dac6To8(std::uint8_t v) {
  return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}

}  // namespace pc
