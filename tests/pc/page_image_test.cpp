// The page as a screen image through the colour registers, and screen images as ARGB pixels row
// by row at the given pitch.
#include "pc/present/picture/page_image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Follows colour numbers from a VGA page through PageImage into a ScreenImage, and from there
// through ImageToArgb into 32-bit pixels with full alpha. The 6-bit colour registers widen to 8
// bits on the way, so 0x2A becomes 0xAA and 63 becomes 0xFF.
TEST(VgaArgbTest, LooksEachPixelUpInTheDacAndKeepsThePitch) {
  pc::VgaState vga{};
  const std::uint8_t colour_7[3] = {0x2A, 0x15, 0x3F};
  for (int c = 0; c < 3; ++c) vga.dac[7 * 3 + c] = colour_7[c];
  vga.dac[255 * 3] = 63;
  // Offsets 319 and 320 are the end of row 0 and the start of row 1, and 63999 is the last pixel
  // of row 199.
  vga.frame[0] = 7;
  vga.frame[319] = 255;
  vga.frame[320] = 7;
  vga.frame[63999] = 255;

  pc::ScreenImage image;
  pc::PageImage(vga, image);
  ASSERT_EQ(image.width, 320);
  ASSERT_EQ(image.height, 200);
  ASSERT_EQ(image.colours.size(), 256u);
  EXPECT_EQ(image.colours[7], (pc::Rgb{0xAA, 0x55, 0xFF}));

  // The pitch counts pixels, so 80 in each row lie past the picture and must keep their fill
  // value.
  constexpr int kPitch = 400;
  std::vector<std::uint32_t> pixels(kPitch * 200, 0x12345678);
  pc::ImageToArgb(image, pixels.data(), kPitch);
  EXPECT_EQ(pixels[0], 0xFFAA55FFu);
  EXPECT_EQ(pixels[1], 0xFF000000u);
  EXPECT_EQ(pixels[319], 0xFFFF0000u);
  EXPECT_EQ(pixels[320], 0x12345678u) << "beyond the row, within the pitch";
  EXPECT_EQ(pixels[kPitch], 0xFFAA55FFu);
  EXPECT_EQ(pixels[199 * kPitch + 319], 0xFFFF0000u);
}

TEST(VgaArgbTest, NumbersPastAnImagesColoursAreBlack) {
  const pc::ScreenImage image{2, 1, {1, 200}, {{0, 0, 0}, {0x55, 0xFF, 0x55}}};
  std::uint32_t pixels[2] = {};
  pc::ImageToArgb(image, pixels, 2);
  EXPECT_EQ(pixels[0], 0xFF55FF55u);
  EXPECT_EQ(pixels[1], 0xFF000000u);
}

}  // namespace
