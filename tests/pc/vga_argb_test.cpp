// The page as ARGB pixels through the colour registers, row by row at the given pitch.
#include "pc/vga/vga_argb.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(VgaArgbTest, LooksEachPixelUpInTheDacAndKeepsThePitch) {
  pc::VgaState vga{};
  const std::uint8_t colour_7[3] = {0x2A, 0x15, 0x3F};
  for (int c = 0; c < 3; ++c) vga.dac[7 * 3 + c] = colour_7[c];
  vga.dac[255 * 3] = 63;
  vga.frame[0] = 7;
  vga.frame[319] = 255;
  vga.frame[320] = 7;
  vga.frame[63999] = 255;

  constexpr int kPitch = 400;
  std::vector<std::uint32_t> pixels(kPitch * 200, 0x12345678);
  pc::PageToArgb(vga, pixels.data(), kPitch);
  EXPECT_EQ(pixels[0], 0xFFAA55FFu);
  EXPECT_EQ(pixels[1], 0xFF000000u);
  EXPECT_EQ(pixels[319], 0xFFFF0000u);
  EXPECT_EQ(pixels[320], 0x12345678u) << "beyond the row, within the pitch";
  EXPECT_EQ(pixels[kPitch], 0xFFAA55FFu);
  EXPECT_EQ(pixels[199 * kPitch + 319], 0xFFFF0000u);
}

}  // namespace
