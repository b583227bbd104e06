// The VGA page in half-block cells: the 4:3 fit in terminals of any size, which half is which,
// and averaging that keeps small details.
#include "pc/present/terminal/half_block_picture.h"

#include <gtest/gtest.h>

namespace {

TEST(HalfBlockPictureTest, FitsA4To3PictureCentredInTheTerminal) {
  struct Case {
    int columns, rows;
    int width, height, cell_rows, left, top;
  };
  const Case cases[] = {
      {80, 25, 66, 50, 25, 7, 0},       // the height limits
      {160, 50, 133, 100, 50, 13, 0},
      {60, 40, 60, 45, 23, 0, 8},       // the width limits; an odd height
      {400, 200, 320, 240, 120, 40, 40},  // never wider than the page
      {1, 1, 1, 1, 1, 0, 0},
      {0, 0, 0, 0, 0, 0, 0},
      {5, 0, 0, 0, 0, 2, 0},
  };
  for (const Case& c : cases) {
    const pc::HalfBlockLayout layout = pc::FitHalfBlockPicture(c.columns, c.rows);
    EXPECT_EQ(layout.width, c.width) << c.columns << " x " << c.rows;
    EXPECT_EQ(layout.height, c.height) << c.columns << " x " << c.rows;
    EXPECT_EQ(layout.cell_rows, c.cell_rows) << c.columns << " x " << c.rows;
    EXPECT_EQ(layout.left, c.left) << c.columns << " x " << c.rows;
    EXPECT_EQ(layout.top, c.top) << c.columns << " x " << c.rows;
  }
}

class HalfBlockRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetColour(1, 63, 0, 0);
    SetColour(2, 0, 0, 63);
    SetColour(15, 63, 63, 63);
  }
  void SetColour(int index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    vga_.dac[index * 3] = r;
    vga_.dac[index * 3 + 1] = g;
    vga_.dac[index * 3 + 2] = b;
  }
  pc::VgaState vga_{};
  pc::HalfBlockPicture picture_;
};

TEST_F(HalfBlockRenderTest, UpperPixelIsTheForegroundLowerTheBackgroundOnABlackBorder) {
  // 160 x 60 cells show 160 x 120 pixels: the first shown row is page row 0 alone.
  for (int x = 0; x < pc::kVgaWidth; ++x) vga_.frame[x] = 1;
  for (int i = pc::kVgaWidth; i < pc::kVgaPageBytes; ++i) vga_.frame[i] = 2;
  picture_.Resize(170, 60);
  const pc::CellGrid& grid = picture_.Render(vga_);
  ASSERT_EQ(grid.columns, 170);
  ASSERT_EQ(grid.rows, 60);
  const pc::Rgb red{255, 0, 0}, blue{0, 0, 255};
  EXPECT_EQ(grid.At(5, 0), (pc::GridCell{pc::kUpperHalfBlock, red, blue}));
  EXPECT_EQ(grid.At(164, 0), (pc::GridCell{pc::kUpperHalfBlock, red, blue}));
  EXPECT_EQ(grid.At(5, 59), (pc::GridCell{pc::kUpperHalfBlock, blue, blue}));
  EXPECT_EQ(grid.At(4, 0), pc::GridCell{}) << "border left";
  EXPECT_EQ(grid.At(165, 30), pc::GridCell{}) << "border right";
}

TEST_F(HalfBlockRenderTest, ShownPixelsAverageThePagePixelsTheyCover) {
  // Alternate white and black columns at two page columns per shown column: an even grey.
  for (int i = 0; i < pc::kVgaPageBytes; ++i) vga_.frame[i] = (i % 2) ? 15 : 0;
  picture_.Resize(160, 60);
  const pc::CellGrid& grid = picture_.Render(vga_);
  const pc::Rgb grey{128, 128, 128};
  EXPECT_EQ(grid.At(77, 31), (pc::GridCell{pc::kUpperHalfBlock, grey, grey}));
}

TEST_F(HalfBlockRenderTest, ASingleStarStaysVisibleInASmallTerminal) {
  vga_.frame[57 * pc::kVgaWidth + 201] = 15;
  picture_.Resize(80, 25);
  const pc::CellGrid& grid = picture_.Render(vga_);
  int lit = 0;
  for (const pc::GridCell& cell : grid.cells) {
    lit += (cell.fg.r > 0) + (cell.bg.r > 0);
  }
  EXPECT_EQ(lit, 1);
}

TEST_F(HalfBlockRenderTest, AResizeLaysThePictureOutAgain) {
  vga_.frame.fill(1);
  picture_.Resize(80, 25);
  picture_.Render(vga_);
  picture_.Resize(40, 40);
  const pc::CellGrid& grid = picture_.Render(vga_);
  EXPECT_EQ(grid.columns, 40);
  EXPECT_EQ(grid.rows, 40);
  EXPECT_EQ(grid.At(0, 20).fg, (pc::Rgb{255, 0, 0}));
  EXPECT_EQ(grid.At(0, 0), pc::GridCell{}) << "above the picture";
}

}  // namespace
