// The 256 colours the VGA BIOS loads into the DAC when it sets mode 13h: the 16 text colours, a
// 16-step grey ramp, then nine rings of 24 hues (three intensities, each at three saturations),
// and eight blacks.
#pragma once

#include "pc/vga/vga_state.h"

namespace pc {

const DacRegisters& BiosDefaultPalette();

}  // namespace pc
