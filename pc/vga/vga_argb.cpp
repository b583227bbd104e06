// Page -> display colours; see vga_argb.h.
#include "pc/vga/vga_argb.h"

#include "pc/vga/vga.h"

namespace pc {

// Converts the page and its DAC registers into a ScreenImage, widening each component from six
// bits to eight, so 42 becomes 170.
std::array<Rgb, 256> DacColours(const DacRegisters& dac) {
  std::array<Rgb, 256> colours{};
  for (int i = 0; i < 256; ++i) {
    colours[i] = {Dac6To8(dac[i * 3]), Dac6To8(dac[i * 3 + 1]), Dac6To8(dac[i * 3 + 2])};
  }
  return colours;
}

void PageImage(const VgaState& vga, ScreenImage& image) {
  image.width = kVgaWidth;
  image.height = kVgaHeight;
  // The pixels are copied, so later writes to the frame leave the image unchanged.
  image.pixels.assign(vga.frame.begin(), vga.frame.end());
  const std::array<Rgb, 256> colours = DacColours(vga.dac);
  image.colours.assign(colours.begin(), colours.end());
}

}  // namespace pc
