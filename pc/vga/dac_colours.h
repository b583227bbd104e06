// The colour registers as a display shows them: each register's six-bit components spread to
// eight bits, as the DAC's output drives the monitor.
#pragma once

#include <array>

#include "pc/rgb.h"
#include "pc/vga/vga_state.h"

namespace pc {

// The 256 colour registers as display colours.
std::array<Rgb, 256> DacColours(const DacRegisters& dac);

}  // namespace pc
