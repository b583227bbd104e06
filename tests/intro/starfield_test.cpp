// The starfield: stars set up inside the field, shown only over the sky, erased without a trace,
// reset at the right edge with kinds in the right proportions, and stepped one star at a time.
#include "intro/starfield.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "intro/vga/drawing.h"
#include "pc/host/scripted/scripted_host.h"
#include "pc/machine.h"
#include "pc/random.h"

namespace {

// Both values are chosen against the sky range 112..143 checked below: sky pixels run from 130 to
// 139 and let a star show, while the pillar's 90 hides it.
constexpr std::uint8_t kSky = 130;
constexpr std::uint8_t kPillar = 90;

// Kind by colour: kind k draws in StarColours[k - 1] and moves by StarSpeeds[k - 1].
int KindOf(const Star& star) {
  // The search stops at the first match, so a colour names one kind only while the colours all
  // differ; 0 means the colour is in no entry.
  const auto found = std::find(StarColours.begin(), StarColours.end(), star.Colour);
  return found == StarColours.end() ? 0 : static_cast<int>(found - StarColours.begin()) + 1;
}

std::size_t At(int x, int y) { return static_cast<std::size_t>(y * kPageWidth + x); }

// Each test starts with the same picture on both pages, so where Screen() departs from
// VirtualScreen() a star must have been drawn.
class StarfieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::Boot(host_);
    ASSERT_FALSE(AllocVirtualScreen());
    // A picture of sky with a pillar in columns 100..139 and black outside a frame.
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        const bool inside = x >= 8 && x <= 313 && y >= 9 && y <= 183;
        const bool pillar = x >= 100 && x <= 139;
        // The sky changes from column to column, so a pixel put back from a neighbouring column
        // would show up as a difference.
        VirtualScreen()[At(x, y)] = !inside ? 0 : pillar ? kPillar : kSky + x % 10;
      }
    }
    CopyPage(VirtualScreen(), Screen());
    // A fixed seed makes the random rows, columns and kinds repeat from run to run.
    pc::SeedRandom(1234);
    // Every star slow and in the black left border, below the rows the tests use.
    for (int star = 1; star <= kStarCount; ++star) {
      // Kind 4 moves one column a step, so from column 0 these stars stay hidden in the black
      // columns 0..7 for seven steps.
      Place(star, 0, static_cast<std::uint16_t>(100 + star), 4);
    }
  }

  // Fills in the record without drawing. Stars and kinds count from 1, so star 7 is Stars[6];
  // Under comes from the star-free picture, ready for the next erase.
  void Place(int star, std::uint16_t x, std::uint16_t y, int kind) {
    Star& s = Stars[static_cast<std::size_t>(star - 1)];
    s.X = x;
    s.Y = y;
    s.Colour = StarColours[static_cast<std::size_t>(kind - 1)];
    s.Speed = StarSpeeds[static_cast<std::size_t>(kind - 1)];
    s.Under = VirtualScreen()[At(x, y)];
  }

  pc::ScriptedHost host_;
};

TEST_F(StarfieldTest, InitStarsPutsEveryStarInsideTheFieldWithItsKindAndDrawsNothing) {
  InitStars();
  for (const Star& star : Stars) {
    const int kind = KindOf(star);
    ASSERT_NE(kind, 0) << "colour " << int{star.Colour};
    EXPECT_EQ(star.Speed, StarSpeeds[static_cast<std::size_t>(kind - 1)]);
    EXPECT_LE(star.X, 315);
    EXPECT_GE(star.Y, 8);
    EXPECT_LE(star.Y, 181);
  }
  EXPECT_EQ(Screen(), VirtualScreen());
}

TEST_F(StarfieldTest, AStarIsDrawnOnlyOverTheSkyRange) {
  struct Case {
    std::uint8_t under;
    bool drawn;
  };
  // The pairs 111/112 and 143/144 pin both ends of the sky range, which includes 112 and 143.
  for (const Case c : {Case{0, false}, Case{111, false}, Case{112, true}, Case{127, true},
                       Case{143, true}, Case{144, false}, Case{254, false}}) {
    VirtualScreen()[At(200, 50)] = c.under;
    Screen()[At(200, 50)] = c.under;
    Place(1, 200, 50, 1);
    Stars[0].Under = 0;  // DrawStar records the pixel afresh
    DrawStar(1);
    EXPECT_EQ(Stars[0].Under, c.under);
    EXPECT_EQ(Screen()[At(200, 50)], c.drawn ? StarColours[0] : c.under) << int{c.under};
  }
}

TEST_F(StarfieldTest, SteppedStarsShowOnlyOverSkyAndErasingThemRestoresThePicture) {
  InitStars();
  // A move loads Under from the picture, so the first StepStars has the right pixels to put back.
  for (int star = 1; star <= kStarCount; ++star) MoveStar(star);
  std::map<int, int> resets_seen;
  for (int step = 0; step < 400; ++step) {
    StepStars();
    for (std::size_t i = 0; i < sizeof(Page); ++i) {
      // The check runs one way: a changed pixel needs a star, but a star over sky may be missing,
      // since another star's erase can cover it.
      if (Screen()[i] == VirtualScreen()[i]) continue;
      const int x = static_cast<int>(i) % kPageWidth;
      const int y = static_cast<int>(i) / kPageWidth;
      ASSERT_GE(VirtualScreen()[i], kFirstSkyIndex) << x << "," << y << " step " << step;
      ASSERT_LE(VirtualScreen()[i], kLastSkyIndex) << x << "," << y << " step " << step;
      ASSERT_TRUE(std::any_of(Stars.begin(), Stars.end(), [&](const Star& s) {
        return s.X == x && s.Y == y && s.Colour == Screen()[i];
      })) << "a pixel off the picture where no star stands: " << x << "," << y;
    }
    for (const Star& star : Stars) {
      ASSERT_LE(star.X, 317);
      if (star.X == 0) ++resets_seen[KindOf(star)];
    }
  }
  EXPECT_FALSE(resets_seen.empty()) << "stars crossed the right edge and came back";
  // Where stars share a pixel the last erase decides it, so Under must hold the picture's pixel
  // and not another star's colour.
  for (int star = 1; star <= kStarCount; ++star) EraseStar(star);
  EXPECT_EQ(Screen(), VirtualScreen());
}

TEST_F(StarfieldTest, AStarReachingColumn318IsResetToColumn0InTheSameMove) {
  struct Case {
    std::uint16_t x;
    int kind;
    bool reset;
  };
  // Speeds are negative and get subtracted, which moves stars right. Kind 1 goes 313 to 317 and
  // stays, but 316 to 320 and resets; kind 2 goes 314 to 317 and stays, but 315 to 318 and resets.
  for (const Case c : {Case{316, 1, true}, Case{313, 1, false}, Case{315, 2, true},
                       Case{314, 2, false}, Case{316, 3, true}, Case{317, 4, true},
                       Case{316, 5, false}}) {
    Place(7, c.x, 60, c.kind);
    MoveStar(7);
    const Star& star = Stars[6];
    const int speed = StarSpeeds[static_cast<std::size_t>(c.kind - 1)];
    const std::uint16_t expected_x = c.reset ? 0 : static_cast<std::uint16_t>(c.x - speed);
    EXPECT_EQ(star.X, expected_x) << c.x << " kind " << c.kind;
    EXPECT_EQ(star.Under, VirtualScreen()[At(star.X, star.Y)]);
    if (c.reset) {
      EXPECT_GE(star.Y, 8);
      EXPECT_LE(star.Y, 181);
    } else {
      EXPECT_EQ(star.Y, 60);
    }
  }
}

TEST_F(StarfieldTest, ResetsGiveKind1AThirdOfTheTimeAndRowsFrom8To181) {
  constexpr int kResets = 60000;
  std::map<int, int> kinds;
  int lowest = 200;
  int highest = 0;
  for (int i = 0; i < kResets; ++i) {
    ResetStar(1);
    ++kinds[KindOf(Stars[0])];
    // The explicit int is needed because Y is 16-bit unsigned and the template could not deduce
    // one common type.
    lowest = std::min<int>(lowest, Stars[0].Y);
    highest = std::max<int>(highest, Stars[0].Y);
    ASSERT_EQ(Stars[0].X, 0);
    ASSERT_EQ(Stars[0].Speed, StarSpeeds[static_cast<std::size_t>(KindOf(Stars[0]) - 1)]);
  }
  EXPECT_EQ(kinds.count(0), 0u);
  // Expects 20000 of the 60000 resets, give or take 600; the other four kinds share the rest at
  // about 10000 each.
  EXPECT_NEAR(kinds[1], kResets / 3, kResets / 100);
  for (int kind = 2; kind <= 5; ++kind) EXPECT_NEAR(kinds[kind], kResets / 6, kResets / 100);
  EXPECT_EQ(lowest, 8);
  EXPECT_EQ(highest, 181);
}

TEST_F(StarfieldTest, EachStarIsFinishedBeforeTheNextSoTheHigherNumberActsLast) {
  // Stars 1 and 2 arrive on one pixel: 2 is drawn last and shows.
  Place(1, 200, 40, 1);
  Place(2, 203, 40, 4);
  // Star 1 moves four columns, 200 to 204, and star 2 moves one, 203 to 204.
  StepStars();
  EXPECT_EQ(Screen()[At(204, 40)], StarColours[3]);

  // Star 1 enters the pixel star 2 leaves: 2's erase puts the sky back over star 1.
  Place(1, 196, 70, 1);
  Place(2, 200, 70, 4);
  // Place draws nothing, so star 2's pixel is painted by hand as if an earlier step had drawn it.
  Screen()[At(200, 70)] = StarColours[3];
  StepStars();
  // Star 1 goes from 196 to 200 and is drawn, then star 2 erases 200 and moves to 201. Erasing all
  // stars before drawing any would leave star 1 visible here.
  EXPECT_EQ(Screen()[At(200, 70)], VirtualScreen()[At(200, 70)]);
  EXPECT_EQ(Screen()[At(201, 70)], StarColours[3]);
}

}  // namespace
