// Sharp scaling of the screen: exact blocks at whole multiples, linear blends only where two blocks
// meet, the 4:3 picture letterboxed in any window.
#include "pc/present/picture/sharp_scaler.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "pc/vga/vga_state.h"

namespace {

using pc::PictureRect;
using pc::ScaleTap;

TEST(SharpScalerTest, LetterboxesTheFourToThreePicture) {
  struct Case {
    int width, height;
    PictureRect picture;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},      {960, 480, {160, 0, 640, 480}},
      {640, 720, {0, 120, 640, 480}},    {961, 720, {0, 0, 960, 720}},
      {1920, 1080, {240, 0, 1440, 1080}}, {1, 1, {0, 0, 1, 1}},
      {333, 250, {0, 0, 333, 250}},      {330, 240, {5, 0, 320, 240}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pc::LetterboxedPicture(c.width, c.height), c.picture) << c.width << " x " << c.height;
  }
}

TEST(SharpScalerTest, SmallScalesBlendOnlyAcrossBlockEdges) {
  // 2 -> 3: the enlargement is 4 wide; the middle pixel's centre falls on the edge of the blocks.
  EXPECT_EQ(pc::SharpScaleTaps(2, 3), (std::vector<ScaleTap>{{0, 0, 0}, {0, 1, 128}, {1, 1, 0}}));
  // 3 -> 4: enlarged to 6, sampled at 0.25, 1.75, 3.25, 4.75.
  EXPECT_EQ(pc::SharpScaleTaps(3, 4),
            (std::vector<ScaleTap>{{0, 0, 0}, {0, 1, 192}, {1, 2, 64}, {2, 2, 0}}));
  // Whole multiples are blocks and nothing else.
  EXPECT_EQ(pc::SharpScaleTaps(2, 6), (std::vector<ScaleTap>{{0, 0, 0}, {0, 0, 0}, {0, 0, 0},
                                                             {1, 1, 0}, {1, 1, 0}, {1, 1, 0}}));
}

TEST(SharpScalerTest, EveryPictureSizeIsBlocksWithAtMostOneBlendPerEdge) {
  struct Case {
    int page, picture;
  };
  // The page's 320 x 200 and text mode's 720 x 400 onto the usual window sizes.
  const Case cases[] = {{320, 320}, {320, 640}, {320, 960}, {320, 1440}, {320, 333},
                        {320, 1000}, {200, 240}, {200, 480}, {200, 720}, {200, 1080},
                        {200, 400}, {200, 150}, {720, 720}, {720, 960}, {720, 1440},
                        {720, 320}, {400, 540}, {400, 720}, {400, 1080}, {400, 240}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.page << " -> " << c.picture);
    const std::vector<ScaleTap> taps = pc::SharpScaleTaps(c.page, c.picture);
    ASSERT_EQ(taps.size(), static_cast<std::size_t>(c.picture));
    EXPECT_EQ(taps.front().first, 0);
    EXPECT_EQ(taps.back().second, c.page - 1);
    int blends = 0;
    for (std::size_t p = 0; p < taps.size(); ++p) {
      const ScaleTap& tap = taps[p];
      if (tap.weight == 0) {
        EXPECT_EQ(tap.second, tap.first) << "at " << p;
      } else {
        ++blends;
        EXPECT_EQ(tap.second, tap.first + 1) << "at " << p;
        EXPECT_LT(tap.weight, 256) << "at " << p;
      }
      if (p > 0) {
        EXPECT_GE(tap.first, taps[p - 1].first) << "goes back at " << p;
        EXPECT_TRUE(c.picture < c.page || tap.first <= taps[p - 1].second + 1) << "skips at " << p;
      }
    }
    if (c.picture % c.page == 0) {
      EXPECT_EQ(blends, 0);
    } else if (c.picture > c.page) {
      EXPECT_LT(blends, c.page);
    }
  }
}

class SharpScalerDrawTest : public testing::Test {
 protected:
  // Page pixel (x, y) has colour x % 2 + 2 * (y % 2): a checkerboard of four distinct colours.
  void SetUp() override {
    for (int y = 0; y < pc::kVgaHeight; ++y) {
      for (int x = 0; x < pc::kVgaWidth; ++x) {
        page_[y * pc::kVgaWidth + x] = static_cast<std::uint8_t>(x % 2 + 2 * (y % 2));
      }
    }
    text_dots_.resize(kTextWidth * kTextHeight);
    for (int y = 0; y < kTextHeight; ++y) {
      for (int x = 0; x < kTextWidth; ++x) {
        text_dots_[y * kTextWidth + x] = static_cast<std::uint8_t>(x % 2 + 2 * (y % 2));
      }
    }
    colours_[0] = 0xFF000000u;
    colours_[1] = 0xFFFFFFFFu;
    colours_[2] = 0xFF0000FFu;
    colours_[3] = 0xFFFF8000u;
  }

  std::uint32_t PageColour(int x, int y) const { return colours_[page_[y * pc::kVgaWidth + x]]; }

  // The same checkerboard as text mode's 720 x 400 dots.
  static constexpr int kTextWidth = 720;
  static constexpr int kTextHeight = 400;

  pc::VgaPage page_{};
  std::vector<std::uint8_t> text_dots_;
  std::array<std::uint32_t, 256> colours_{};
};

TEST_F(SharpScalerDrawTest, AWholeMultipleIsExactBlocksAndKeepsThePitch) {
  constexpr int kWidth = 960, kHeight = 600, kPitch = 1000;
  pc::SharpScaler scaler(pc::kVgaWidth, pc::kVgaHeight, kWidth, kHeight);
  std::vector<std::uint32_t> pixels(kPitch * kHeight, 0x12345678u);
  scaler.Draw(page_.data(), colours_, pixels.data(), kPitch);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      ASSERT_EQ(pixels[y * kPitch + x], PageColour(x / 3, y / 3)) << x << ", " << y;
    }
    ASSERT_EQ(pixels[y * kPitch + kWidth], 0x12345678u) << "beyond the row, row " << y;
  }
}

// One 8-bit channel mix, rounded: what the scaler does first along a row, then down a column.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, int weight) {
  std::uint32_t mixed = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t x = a >> shift & 0xFF, y = b >> shift & 0xFF;
    mixed |= ((x * (256 - weight) + y * weight + 128) >> 8) << shift;
  }
  return mixed;
}

// Scales the dots onto width x height and checks every picture pixel against its taps: the mix
// along the row first, then down the column.
void ExpectEveryPixelIsItsTapsMix(const std::uint8_t* dots, int screen_width, int screen_height,
                                  const std::array<std::uint32_t, 256>& colours, int width,
                                  int height) {
  SCOPED_TRACE(testing::Message() << screen_width << " x " << screen_height << " onto " << width
                                  << " x " << height);
  pc::SharpScaler scaler(screen_width, screen_height, width, height);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
  scaler.Draw(dots, colours, pixels.data(), width);
  const std::vector<ScaleTap> columns = pc::SharpScaleTaps(screen_width, width);
  const std::vector<ScaleTap> rows = pc::SharpScaleTaps(screen_height, height);
  const auto dot = [&](int x, int y) { return colours[dots[y * screen_width + x]]; };
  for (int y = 0; y < height; ++y) {
    const ScaleTap& row = rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < width; ++x) {
      const ScaleTap& column = columns[static_cast<std::size_t>(x)];
      const std::uint32_t top =
          Mix(dot(column.first, row.first), dot(column.second, row.first), column.weight);
      const std::uint32_t bottom =
          Mix(dot(column.first, row.second), dot(column.second, row.second), column.weight);
      ASSERT_EQ(pixels[static_cast<std::size_t>(y * width + x)], Mix(top, bottom, row.weight))
          << x << ", " << y;
    }
  }
}

TEST_F(SharpScalerDrawTest, TheRemainderBlendsNeighbouringBlocksChannelByChannel) {
  // 640 x 480: exact 2-blocks across, 3-blocks of 600 rows filtered down to 480. 700 x 525:
  // 3-blocks filtered down both ways.
  for (const auto& [width, height] : {std::pair{640, 480}, std::pair{700, 525}}) {
    ExpectEveryPixelIsItsTapsMix(page_.data(), pc::kVgaWidth, pc::kVgaHeight, colours_, width,
                                 height);
  }
}

TEST_F(SharpScalerDrawTest, TextModeDotsTakeTheirOwnSizeNotThePages) {
  // 1440 x 1080: exact 2-blocks across; 400 rows enlarged to 1200 and filtered down. 960 x 720:
  // 1440 columns filtered down to 960.
  for (const auto& [width, height] : {std::pair{1440, 1080}, std::pair{960, 720}}) {
    ExpectEveryPixelIsItsTapsMix(text_dots_.data(), kTextWidth, kTextHeight, colours_, width,
                                 height);
  }
}

TEST_F(SharpScalerDrawTest, ChangedRowsRedrawJustThePictureRowsTheyReach) {
  // 1440 x 1080 from 720 x 400: every dot row reaches two or three picture rows, a blended one
  // between two dot rows reaches into both neighbours' picture rows.
  constexpr int kWidth = 1440, kHeight = 1080;
  pc::SharpScaler scaler(kTextWidth, kTextHeight, kWidth, kHeight);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth * kHeight));
  EXPECT_EQ(scaler.Draw(text_dots_.data(), colours_, pixels.data(), kWidth),
            (pc::RowSpan{0, kHeight - 1}));

  std::vector<std::uint8_t> changed = text_dots_;
  for (int y = 50; y <= 60; ++y) {
    for (int x = 100; x < 110; ++x) changed[y * kTextWidth + x] = 3;
  }
  const pc::RowSpan drawn =
      scaler.DrawChanged(changed.data(), colours_, {50, 60}, pixels.data(), kWidth);
  const std::vector<ScaleTap> rows = pc::SharpScaleTaps(kTextHeight, kHeight);
  const auto reaches = [](const ScaleTap& tap) {
    return (tap.first >= 50 && tap.first <= 60) || (tap.second >= 50 && tap.second <= 60);
  };
  ASSERT_FALSE(drawn.Empty());
  EXPECT_TRUE(reaches(rows[drawn.first]) && reaches(rows[drawn.last]));
  EXPECT_FALSE(reaches(rows[drawn.first - 1]) || reaches(rows[drawn.last + 1]));

  pc::SharpScaler fresh(kTextWidth, kTextHeight, kWidth, kHeight);
  std::vector<std::uint32_t> whole(pixels.size());
  fresh.Draw(changed.data(), colours_, whole.data(), kWidth);
  EXPECT_EQ(pixels, whole) << "the band drawn over the last frame is the new frame";

  EXPECT_TRUE(scaler.DrawChanged(changed.data(), colours_, {}, pixels.data(), kWidth).Empty());
  EXPECT_EQ(pixels, whole);
}

TEST_F(SharpScalerDrawTest, ARowBetweenTwoBlocksIsTheirLinearBlend) {
  // 640 x 480: picture rows 0 and 1 sample the 600-row enlargement at 0.125 and 1.375, inside
  // page row 0; row 2 samples it at 2.625, 5/8 of the way from page row 0's last line to page
  // row 1's first.
  pc::SharpScaler scaler(pc::kVgaWidth, pc::kVgaHeight, 640, 480);
  std::vector<std::uint32_t> pixels(640 * 480);
  scaler.Draw(page_.data(), colours_, pixels.data(), 640);
  EXPECT_EQ(pixels[0 * 640], colours_[0]);
  EXPECT_EQ(pixels[1 * 640], colours_[0]);
  EXPECT_EQ(pc::SharpScaleTaps(pc::kVgaHeight, 480)[2], (ScaleTap{0, 1, 160}));
  EXPECT_EQ(pixels[2 * 640], 0xFF00009Fu) << "black to blue, 160/256 of 255 rounded";
  EXPECT_EQ(pixels[2 * 640 + 2], 0xFFFFB060u) << "white to orange: 96/256 of 255, 160/256 of 128";
}

}  // namespace
