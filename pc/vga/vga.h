// The emulated VGA as a device: the frame buffer and the DAC's colour registers with their index
// and data ports, and the register values of the input status port. Programs reach it through
// pc/ports.h; the machine presents its state. The device never sleeps, presents or calls a host.
//
// Register table (8-bit ports):
//   0x3C7 write  DAC read index: the next reads of 0x3C9 start at this register, red first
//   0x3C8 write  DAC write index: the next writes to 0x3C9 start at this register, red first
//   0x3C9 r/w    DAC data: red, green, blue of one register, then on to the next (255 wraps to 0);
//                six bits are kept on write. Reading and writing keep separate positions.
//   0x3DA read   input status 1: bit 3 (and bit 0) set during the vertical retrace (the machine's
//                retrace wait answers it)
// Other ports read 0xFF and ignore writes.
#pragma once

#include <cstdint>

#include "pc/vga/vga_state.h"

namespace pc {

inline constexpr std::uint16_t kDacReadIndexPort = 0x3C7;
inline constexpr std::uint16_t kDacWriteIndexPort = 0x3C8;
inline constexpr std::uint16_t kDacDataPort = 0x3C9;
inline constexpr std::uint16_t kInputStatusPort = 0x3DA;
inline constexpr std::uint8_t kStatusVerticalRetrace = 0x08;
inline constexpr std::uint8_t kStatusDisplayBlanked = 0x01;
inline constexpr std::uint8_t kFloatingBus = 0xFF;

VgaState& Vga();

// A VGA as after power-on: frame buffer cleared, the BIOS default colours, port positions 0.
void ResetVga();

// Mode 13h set by the BIOS: frame buffer to 0, the BIOS default colours, port positions 0.
void SetMode13h(VgaState& vga);

// The DAC's index and data ports; other ports read kFloatingBus and ignore writes.
void WriteDacPort(VgaState& vga, std::uint16_t port, std::uint8_t value);
std::uint8_t ReadDacPort(VgaState& vga, std::uint16_t port);

// A six-bit DAC component (0..63) as eight bits, spreading 63 to 255.
constexpr std::uint8_t Dac6To8(std::uint8_t v) {
  return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}

}  // namespace pc
