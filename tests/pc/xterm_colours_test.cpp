// The fixed xterm colours and the choice of the nearest one.
#include "pc/text/xterm_colours.h"

#include <gtest/gtest.h>

namespace {

using pc::Rgb;

TEST(XtermColoursTest, PaletteIsTheCubeAndTheGreyRamp) {
  struct Case {
    int index;
    Rgb colour;
  };
  const Case cases[] = {
      {16, {0, 0, 0}},     {17, {0, 0, 95}},       {21, {0, 0, 255}},      {22, {0, 95, 0}},
      {52, {95, 0, 0}},    {130, {175, 95, 0}},    {231, {255, 255, 255}}, {232, {8, 8, 8}},
      {240, {88, 88, 88}}, {248, {168, 168, 168}}, {255, {238, 238, 238}},
  };
  for (const Case& c : cases) EXPECT_EQ(pc::XtermColour(c.index), c.colour) << c.index;
}

TEST(XtermColoursTest, EveryFixedColourIsItsOwnNearest) {
  pc::XtermColourMatcher matcher;
  for (int index = 16; index < 256; ++index) {
    EXPECT_EQ(pc::NearestXtermColour(pc::XtermColour(index)), index);
    EXPECT_EQ(matcher.Nearest(pc::XtermColour(index)), index);
  }
}

TEST(XtermColoursTest, ColoursFindTheirLookAlikes) {
  struct Case {
    Rgb vga;
    int index;
  };
  const Case cases[] = {
      {{0x00, 0x00, 0x00}, 16},  {{0x00, 0x00, 0xAA}, 19},  {{0x00, 0xAA, 0x00}, 34},
      {{0x00, 0xAA, 0xAA}, 37},  {{0xAA, 0x00, 0x00}, 124}, {{0xAA, 0x00, 0xAA}, 127},
      {{0xAA, 0x55, 0x00}, 130}, {{0xAA, 0xAA, 0xAA}, 248}, {{0x55, 0x55, 0x55}, 240},
      {{0x55, 0x55, 0xFF}, 63},  {{0x55, 0xFF, 0x55}, 83},  {{0x55, 0xFF, 0xFF}, 87},
      {{0xFF, 0x55, 0x55}, 203}, {{0xFF, 0x55, 0xFF}, 207}, {{0xFF, 0xFF, 0x55}, 227},
      {{0xFF, 0xFF, 0xFF}, 231},  // the sixteen VGA colours above, two others below
      {{128, 128, 128}, 244},    {{255, 128, 0}, 208},
  };
  pc::XtermColourMatcher matcher;
  for (const Case& c : cases) {
    EXPECT_EQ(pc::NearestXtermColour(c.vga), c.index) << c.index;
    EXPECT_EQ(matcher.Nearest(c.vga), c.index) << c.index;
  }
}

TEST(XtermColoursTest, CachedAnswersMatchFreshOnesAcrossManyColours) {
  pc::XtermColourMatcher matcher;
  for (int pass = 0; pass < 2; ++pass) {
    for (int v = 0; v < 262144; v += 97) {  // collisions in the cache are certain
      const Rgb colour{static_cast<std::uint8_t>((v >> 12) << 2),
                       static_cast<std::uint8_t>(((v >> 6) & 63) << 2),
                       static_cast<std::uint8_t>((v & 63) << 2)};
      ASSERT_EQ(matcher.Nearest(colour), pc::NearestXtermColour(colour));
    }
  }
}

}  // namespace
