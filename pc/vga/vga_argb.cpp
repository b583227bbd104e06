// Page -> display colours; see vga_argb.h.
#include "pc/vga/vga_argb.h"

#include "pc/vga/vga.h"

namespace pc {

std::array<Rgb, 256> DacColours(const DacRegisters& dac) {
  std::array<Rgb, 256> colours{};
  for (int i = 0; i < 256; ++i) {
    colours[i] = {Dac6To8(dac[i * 3]), Dac6To8(dac[i * 3 + 1]), Dac6To8(dac[i * 3 + 2])};
  }
  return colours;
}

std::array<std::uint32_t, 256> DacArgb(const DacRegisters& dac) {
  std::array<std::uint32_t, 256> argb{};
  const std::array<Rgb, 256> colours = DacColours(dac);
  for (int i = 0; i < 256; ++i) {
    argb[i] = 0xFF000000u | std::uint32_t{colours[i].r} << 16 | std::uint32_t{colours[i].g} << 8 |
              colours[i].b;
  }
  return argb;
}

void PageToArgb(const VgaState& vga, std::uint32_t* pixels, int pitch_pixels) {
  const std::array<std::uint32_t, 256> argb = DacArgb(vga.dac);
  const std::uint8_t* source = vga.frame.data();
  for (int y = 0; y < kVgaHeight; ++y, pixels += pitch_pixels) {
    for (int x = 0; x < kVgaWidth; ++x) pixels[x] = argb[*source++];
  }
}

}  // namespace pc
