// The scroller: 17 columns per character, one retrace each, the band showing exactly the last 320
// columns drawn, and the early return right after a glyph column when a key is waiting.
#include "intro/scroller.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "intro/starfield.h"
#include "intro/vga/drawing.h"
#include "pc/machine.h"
#include "tests/intro/recording_host.h"

namespace {

constexpr int kBandRows = 16;
constexpr std::size_t kBandStart = 184 * 320;
using Column = std::array<std::uint8_t, kBandRows>;
using Font = std::array<std::uint8_t, kFontBytes>;

std::size_t GlyphByte(int code, int k, int r) {
  return static_cast<std::size_t>((code - 32) * 256 + 16 * k + r);
}

// A font whose every pixel tells its code, column and row apart (never 0, the gap's colour).
Font TestFont() {
  Font font{};
  for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
    for (int k = 0; k < kGlyphSize; ++k) {
      for (int r = 0; r < kGlyphSize; ++r) {
        font[GlyphByte(code, k, r)] = static_cast<std::uint8_t>(1 + (code * 37 + k * 16 + r) % 255);
      }
    }
  }
  return font;
}

// The columns a text adds to the band, in order: 16 per glyph (blank outside 32..93), then a gap.
std::vector<Column> ColumnsOf(const std::string& text, const Font& font) {
  std::vector<Column> columns;
  for (char ch : text) {
    const int code = static_cast<std::uint8_t>(ch);
    const bool has_glyph = code >= kFirstGlyphCode && code <= kLastGlyphCode;
    for (int k = 0; k < kGlyphSize; ++k) {
      Column column{};
      for (int r = 0; r < kBandRows && has_glyph; ++r) {
        column[static_cast<std::size_t>(r)] = font[GlyphByte(code, k, r)];
      }
      columns.push_back(column);
    }
    columns.push_back(Column{});
  }
  return columns;
}

Column BandColumn(int x) {
  Column column{};
  for (int r = 0; r < kBandRows; ++r) {
    const auto at = kBandStart + static_cast<std::size_t>(r * 320 + x);
    column[static_cast<std::size_t>(r)] = Screen()[at];
  }
  return column;
}

class ScrollerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.StartClockAt(3000);
    pc::Boot(host_);
    ASSERT_FALSE(AllocVirtualScreen());
    ClearPage(0, VirtualScreen());  // no sky anywhere: stars move but never show
    FontBuffer = font_.data();
    ResetBandAndStars();
  }

  // Band column x holds x's low byte in every row; every star slow, at column 10 of row 20.
  void ResetBandAndStars() {
    for (std::size_t x = 0; x < 320; ++x) {
      for (std::size_t r = 0; r < kBandRows; ++r) {
        Screen()[kBandStart + r * 320 + x] = static_cast<std::uint8_t>(x);
      }
    }
    for (Star& star : Stars) star = Star{10, 20, 244, 0, -1};
  }

  // How often StepStars ran: each step moves the slow stars one column.
  int StarSteps() const { return Stars[0].X - 10; }

  Font font_ = TestFont();
  intro_test::RecordingHost host_;
};

TEST_F(ScrollerTest, AnEmptyTextReturnsAtOnce) {
  const Page before = Screen();
  ScrollText("");
  EXPECT_EQ(host_.NowMicros(), 3000);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(StarSteps(), 0);
}

TEST_F(ScrollerTest, OneCharacterIs16GlyphColumnsAndAGapEachAfterItsOwnRetrace) {
  const std::int64_t start = host_.Frame();
  ScrollText("A");

  EXPECT_EQ(host_.Frame() - start, 17);
  EXPECT_EQ(StarSteps(), 17);
  const std::vector<Column> drawn = ColumnsOf("A", font_);
  for (int x = 0; x < 320; ++x) {
    Column expected{};
    if (x >= 303) {
      expected = drawn[static_cast<std::size_t>(x - 303)];
    } else {
      expected.fill(static_cast<std::uint8_t>(x + 17));  // the old band, 17 columns further left
    }
    ASSERT_EQ(BandColumn(x), expected) << "column " << x;
  }
}

TEST_F(ScrollerTest, TheBandShowsTheLast320ColumnsDrawnAcrossCharactersAndPasses) {
  // Codes 31 and 94 have no glyph and scroll as blanks.
  const std::string text = std::string("AB#") + static_cast<char>(31) + "Z" + static_cast<char>(94);
  std::vector<Column> drawn;
  for (int pass = 0; pass < 4; ++pass) {
    ScrollText(text);
    const std::vector<Column> columns = ColumnsOf(text, font_);
    drawn.insert(drawn.end(), columns.begin(), columns.end());
  }
  ASSERT_GE(drawn.size(), 320u);
  for (int x = 0; x < 320; ++x) {
    ASSERT_EQ(BandColumn(x), drawn[drawn.size() - 320 + static_cast<std::size_t>(x)]) << x;
  }
}

TEST_F(ScrollerTest, AKeyStopsTheScrollRightAfterTheNextGlyphColumn) {
  struct Case {
    int arrives_before;  // the column (1-based) whose retrace comes after the key
    int columns_drawn;
    int star_steps;
  };
  // Column 17 is the gap after "A": no key check there, so B's first column comes too.
  for (const Case c : {Case{2, 2, 1}, Case{5, 5, 4}, Case{16, 16, 15}, Case{17, 18, 17}}) {
    ResetBandAndStars();
    const std::int64_t start = host_.Frame();
    host_.TypeAt(pc::RetraceStart(start + c.arrives_before) - 2000, "k");
    const Page before = Screen();

    ScrollText("AB");

    EXPECT_EQ(host_.Frame() - start, c.columns_drawn) << c.arrives_before;
    EXPECT_EQ(StarSteps(), c.star_steps) << c.arrives_before;
    EXPECT_FALSE(pc::Keys().Empty()) << "the key is left for the caller";
    const std::vector<Column> drawn = ColumnsOf("AB", font_);
    EXPECT_EQ(BandColumn(319), drawn[static_cast<std::size_t>(c.columns_drawn - 1)]);
    EXPECT_EQ(BandColumn(318 - c.columns_drawn)[0], before[kBandStart + 318]);
    pc::Keys().Clear();
  }
}

TEST_F(ScrollerTest, AKeyAlreadyWaitingGivesOneColumnAndLeavesTheStarsAlone) {
  pc::Keys().PushCharacter('k');
  const std::int64_t start = host_.Frame();
  ScrollText("HELLO");
  EXPECT_EQ(host_.Frame() - start, 1);
  EXPECT_EQ(StarSteps(), 0);
  EXPECT_EQ(BandColumn(319), ColumnsOf("H", font_)[0]);
  EXPECT_EQ(BandColumn(318)[0], static_cast<std::uint8_t>(319)) << "the old right edge";
}

}  // namespace
