// Page -> screen image; see page_image.h.
#include "pc/present/picture/page_image.h"

#include <array>

#include "pc/vga/dac_colours.h"
#include "pc/vga/vga.h"

namespace pc {

// Copies the page's dots and its DAC registers, converted to 256 display colours, into the
// caller's image, replacing whatever it held before.
void PageImage(const VgaState& vga, ScreenImage& image) {
  image.width = kVgaWidth;
  image.height = kVgaHeight;
  image.pixels.assign(vga.frame.begin(), vga.frame.end());
  const std::array<Rgb, 256> colours = DacColours(vga.dac);
  image.colours.assign(colours.begin(), colours.end());
}

}  // namespace pc
