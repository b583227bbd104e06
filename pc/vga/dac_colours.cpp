// Colour registers -> display colours; see dac_colours.h.
#include "pc/vga/dac_colours.h"

#include "pc/vga/vga.h"

namespace pc {

std::array<Rgb, 256> DacColours(const DacRegisters& dac) {
  std::array<Rgb, 256> colours{};
  for (int i = 0; i < 256; ++i) {
    colours[i] = {Dac6To8(dac[i * 3]), Dac6To8(dac[i * 3 + 1]), Dac6To8(dac[i * 3 + 2])};
  }
  return colours;
}

}  // namespace pc
