// The emulated VGA in mode 13h: the 64,000-byte frame buffer and the DAC's 256 colour registers
// of three six-bit components, with the index and data ports programs use to reach them.
//
// Pipeline: a program writes pixels into frame[] and colour values through the ports -> at each
// retrace the host presents frame[] through dac[] (six-bit components scaled to eight) -> the
// window or terminal shows it.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

inline constexpr int kVgaWidth = 320;
inline constexpr int kVgaHeight = 200;
inline constexpr int kVgaPageBytes = kVgaWidth * kVgaHeight;
inline constexpr int kDacBytes = 256 * 3;

using VgaPage = std::array<std::uint8_t, kVgaPageBytes>;
using DacRegisters = std::array<std::uint8_t, kDacBytes>;  // red, green, blue per entry, 0..63
static_assert(sizeof(VgaPage) == 64000, "mode 13h page is 64,000 bytes");
static_assert(sizeof(DacRegisters) == 768, "the DAC holds 768 six-bit values");

struct VgaState {
  VgaPage frame{};
  DacRegisters dac{};
  // Port state: the next register and component the data port reads or writes.
  std::uint8_t read_index = 0;
  std::uint8_t read_component = 0;
  std::uint8_t write_index = 0;
  std::uint8_t write_component = 0;
};

}  // namespace pc
