// The fixed xterm colours and the nearest of a palette's colours, searched and through the table.
#include "pc/present/terminal/xterm_colours.h"

#include <gtest/gtest.h>

#include "pc/present/terminal/nearest_colour.h"
#include "pc/text/text_palette.h"

namespace {

using pc::Rgb;

TEST(XtermColoursTest, PaletteIsTheCubeAndTheGreyRamp) {
  struct Case {
    int index;
    Rgb colour;
  };
  // From 16 the cube counts 36 per red step, 6 per green and 1 per blue, with levels 0, 95, 135,
  // 175, 215, 255. Index 130 is 16 + 3 * 36 + 1 * 6, hence 175, 95, 0. The greys from 232 rise by
  // 10 from 8, so 240 is 88.
  const Case cases[] = {
      {16, {0, 0, 0}},     {17, {0, 0, 95}},       {21, {0, 0, 255}},      {22, {0, 95, 0}},
      {52, {95, 0, 0}},    {130, {175, 95, 0}},    {231, {255, 255, 255}}, {232, {8, 8, 8}},
      {240, {88, 88, 88}}, {248, {168, 168, 168}}, {255, {238, 238, 238}},
  };
  for (const Case& c : cases) EXPECT_EQ(pc::XtermColour(c.index), c.colour) << c.index;
}

TEST(NearestColourTest, EveryPaletteColourIsItsOwnNearest) {
  pc::NearestColour xterm(pc::XtermFixedColours());
  // This holds only while no colour occurs twice, since a search can return just one index. The
  // greys end in 8 and so miss the cube's levels.
  for (int i = 0; i < pc::kXtermFixedColourCount; ++i) {
    EXPECT_EQ(xterm.Search(pc::XtermFixedColours()[i]), i);
    EXPECT_EQ(xterm.Nearest(pc::XtermFixedColours()[i]), i);
  }
  pc::NearestColour sixteen(pc::kTextPalette);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(sixteen.Nearest(pc::kTextPalette[i]), i);
}

TEST(NearestColourTest, ColoursFindTheirLookAlikes) {
  struct Case {
    Rgb colour;
    int xterm_index;
    int of_sixteen;  // of the VGA colours
  };
  const Case cases[] = {
      {{0x00, 0x00, 0x00}, 16, 0},   {{0x00, 0x00, 0xAA}, 19, 1},   {{0x00, 0xAA, 0x00}, 34, 2},
      {{0x00, 0xAA, 0xAA}, 37, 3},   {{0xAA, 0x00, 0x00}, 124, 4},  {{0xAA, 0x00, 0xAA}, 127, 5},
      {{0xAA, 0x55, 0x00}, 130, 6},  {{0xAA, 0xAA, 0xAA}, 248, 7},  {{0x55, 0x55, 0x55}, 240, 8},
      {{0x55, 0x55, 0xFF}, 63, 9},   {{0x55, 0xFF, 0x55}, 83, 10},  {{0x55, 0xFF, 0xFF}, 87, 11},
      {{0xFF, 0x55, 0x55}, 203, 12}, {{0xFF, 0x55, 0xFF}, 207, 13}, {{0xFF, 0xFF, 0x55}, 227, 14},
      {{0xFF, 0xFF, 0xFF}, 231, 15},  // the sixteen VGA colours above, two others below
      {{128, 128, 128}, 244, 3},     {{255, 128, 0}, 208, 12},
  };
  pc::NearestColour xterm(pc::XtermFixedColours());
  pc::NearestColour sixteen(pc::kTextPalette);
  for (const Case& c : cases) {
    // Nearest gives a place in the fixed colours, which begin at xterm index 16, so 16 is added.
    // The sixteen VGA colours need no such shift.
    EXPECT_EQ(16 + xterm.Nearest(c.colour), c.xterm_index) << c.xterm_index;
    EXPECT_EQ(sixteen.Nearest(c.colour), c.of_sixteen) << c.xterm_index;
  }
}

// The table is exact for every colour the DAC makes (six bits a component, spread to eight).
TEST(NearestColourTest, TableAnswersMatchSearchesForDacColours) {
  pc::NearestColour xterm(pc::XtermFixedColours());
  // The top two bits are repeated at the bottom, so 0 stays 0, 63 becomes 255 and 0x2A becomes
  // 0xAA.
  const auto spread = [](int v) { return static_cast<std::uint8_t>(v << 2 | v >> 4); };
  // The second pass asks for the same colours again, so an answer kept from the first is checked
  // as well.
  for (int pass = 0; pass < 2; ++pass) {
    // There are 2 to the 18th DAC colours, six bits a component. The step of 37 tries 7085 of them
    // in each pass, spread over all three components.
    for (int v = 0; v < 262144; v += 37) {
      const Rgb colour{spread(v >> 12), spread((v >> 6) & 63), spread(v & 63)};
      ASSERT_EQ(xterm.Nearest(colour), xterm.Search(colour)) << v;
    }
  }
}

}  // namespace
