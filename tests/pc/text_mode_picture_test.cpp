// The text screen as the VGA's 720 x 400 dots: glyph dots in the attribute's colours, the ninth
// column of the line-drawing characters, the blink phases and the cursor's scan lines.
#include "pc/present/picture/text_mode_picture.h"

#include <gtest/gtest.h>

namespace {

using pc::CursorScanLines;
using pc::TextBlinkPhase;

constexpr std::uint8_t kLetter = 'A';

// A font with a few recognisable glyphs: 'A' has its corner dots and a full bar on line 5; the
// characters around the line-drawing block have only their eighth dot on line 8.
pc::TextFont SmallFont() {
  pc::TextFont font{};
  const auto set = [&](std::uint8_t character, int row, std::uint8_t bits) {
    font[character * pc::kGlyphHeight + row] = bits;
  };
  set(kLetter, 0, 0x81);
  set(kLetter, 5, 0xFF);
  set(kLetter, 15, 0x18);
  for (const std::uint8_t character : {0xBF, 0xC0, 0xC4, 0xDF, 0xE0}) set(character, 8, 0x01);
  return font;
}

class TextModePictureTest : public testing::Test {
 protected:
  void SetUp() override {
    pc::ResetTextScreen(screen_);
    screen_.cursor_shape = pc::kCursorHidden;
  }

  void Put(int column, int row, std::uint8_t character, std::uint8_t attribute) {
    const int cell = pc::CellIndex(column, row);
    screen_.cells[2 * cell] = character;
    screen_.cells[2 * cell + 1] = attribute;
  }

  // The colour number of dot (x, y) of the cell at 1-based column and row.
  std::uint8_t Dot(int column, int row, int x, int y) const {
    return image_.pixels[((row - 1) * 16 + y) * 720 + (column - 1) * 9 + x];
  }

  // Checks a cell against its glyph in the font: foreground where a bit is set, background
  // elsewhere and in the ninth column.
  void ExpectGlyph(int column, int row, std::uint8_t character, std::uint8_t foreground,
                   std::uint8_t background) const {
    for (int y = 0; y < 16; ++y) {
      const std::uint8_t bits = font_[character * 16 + y];
      for (int x = 0; x < 8; ++x) {
        const std::uint8_t expected = (bits >> (7 - x) & 1) ? foreground : background;
        ASSERT_EQ(Dot(column, row, x, y), expected) << "dot " << x << ", " << y;
      }
      ASSERT_EQ(Dot(column, row, 8, y), background) << "ninth column, line " << y;
    }
  }

  void Draw(TextBlinkPhase phase = {}) { pc::DrawTextScreen(screen_, font_, phase, image_); }

  pc::TextFont font_ = SmallFont();
  pc::TextScreen screen_{};
  pc::ScreenImage image_;
};

TEST_F(TextModePictureTest, EachCellIsItsGlyphInItsAttributesColours) {
  Put(3, 2, kLetter, 0x1E);  // yellow on blue
  Put(80, 25, kLetter, 0x70);  // black on light grey, in the last cell
  Draw();
  ASSERT_EQ(image_.width, 720);
  ASSERT_EQ(image_.height, 400);
  ASSERT_EQ(image_.pixels.size(), 720u * 400u);
  ExpectGlyph(3, 2, kLetter, 14, 1);
  ExpectGlyph(80, 25, kLetter, 0, 7);
  ExpectGlyph(2, 2, ' ', 7, 0);
  ExpectGlyph(4, 2, ' ', 7, 0);
  ExpectGlyph(3, 1, ' ', 7, 0);
  ExpectGlyph(3, 3, ' ', 7, 0);
}

TEST_F(TextModePictureTest, TheSixteenColoursAreTheVgasOwn) {
  Draw();
  ASSERT_EQ(image_.colours.size(), 16u);
  const pc::Rgb expected[16] = {
      {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
      {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
      {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
      {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(image_.colours[colour], expected[colour]) << "colour " << colour;
  }
}

TEST_F(TextModePictureTest, OnlyTheLineDrawingBlockRepeatsItsEighthDot) {
  struct Case {
    std::uint8_t character;
    bool repeats;
  };
  const Case cases[] = {{0xBF, false}, {0xC0, true}, {0xC4, true}, {0xDF, true}, {0xE0, false}};
  int column = 1;
  for (const Case& c : cases) Put(column++, 1, c.character, 0x0F);
  Draw();
  column = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "character " << int{c.character});
    EXPECT_EQ(pc::RepeatsEighthDot(c.character), c.repeats);
    EXPECT_EQ(Dot(column, 1, 7, 8), 15) << "the eighth dot";
    EXPECT_EQ(Dot(column, 1, 8, 8), c.repeats ? 15 : 0) << "the ninth column";
    EXPECT_EQ(Dot(column, 1, 8, 7), 0) << "a line without the eighth dot";
    ++column;
  }
}

TEST_F(TextModePictureTest, BlinkingCellsShowOnlyTheirBackgroundInTheOffPhase) {
  Put(1, 1, kLetter, 0x8C);  // blinking light red on black
  Put(2, 1, kLetter, 0xF1);  // blinking blue on light grey: the background has three bits
  Put(3, 1, kLetter, 0x0C);  // steady
  Draw({.characters_on = true, .cursor_on = true});
  ExpectGlyph(1, 1, kLetter, 12, 0);
  ExpectGlyph(2, 1, kLetter, 1, 7);
  ExpectGlyph(3, 1, kLetter, 12, 0);
  Draw({.characters_on = false, .cursor_on = true});
  ExpectGlyph(1, 1, ' ', 0, 0);
  ExpectGlyph(2, 1, ' ', 7, 7);
  ExpectGlyph(3, 1, kLetter, 12, 0);
}

TEST(TextBlinkPhaseTest, TheCursorTogglesEveryEightFramesAndCharactersEverySixteen) {
  constexpr pc::Micros kFrame = pc::kFrameMicros;
  struct Case {
    pc::Micros now;
    TextBlinkPhase phase;
    pc::Micros next_change;
  };
  const Case cases[] = {
      {0, {true, true}, 8 * kFrame},
      {8 * kFrame - 1, {true, true}, 8 * kFrame},
      {8 * kFrame, {true, false}, 16 * kFrame},
      {16 * kFrame, {false, true}, 24 * kFrame},
      {24 * kFrame + 5, {false, false}, 32 * kFrame},
      {32 * kFrame, {true, true}, 40 * kFrame},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pc::TextBlinkPhaseAt(c.now), c.phase) << "at " << c.now;
    EXPECT_EQ(pc::NextTextBlinkChange(c.now), c.next_change) << "at " << c.now;
  }
}

TEST(CursorLinesTest, ShapesAsTheVgaBiosSetsThem) {
  struct Case {
    std::uint16_t shape;
    CursorScanLines lines;
  };
  const Case cases[] = {
      {0x0506, {12, 13}},  // the programs' underline, emulated from an eight-line cell
      {0x0607, {13, 14}},  // the usual CGA underline
      {0x0007, {0, 14}},   // a full block of eight lines
      {0x0102, {1, 2}},    // lines in the upper half stay
      {0x0D0E, {13, 14}},  // a sixteen-line shape as it is
      {0x001F, {0, 15}},   // lines past the cell are cut off
      {0x2607, {}},        // hidden
      {0x0705, {}},        // start after end
      {0x1011, {}},        // wholly below the cell
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pc::CursorLines(c.shape), c.lines) << std::hex << c.shape;
  }
}

TEST_F(TextModePictureTest, TheCursorFillsItsScanLinesInTheCellsForeground) {
  Put(5, 3, kLetter, 0x4E);  // yellow on red
  screen_.cursor_column = 5;
  screen_.cursor_row = 3;
  screen_.cursor_shape = pc::kCursorVisible;
  Draw({.characters_on = true, .cursor_on = true});
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 9; ++x) {
      const bool glyph = x < 8 && (font_[kLetter * 16 + y] >> (7 - x) & 1);
      const bool cursor = y == 12 || y == 13;
      ASSERT_EQ(Dot(5, 3, x, y), glyph || cursor ? 14 : 4) << "dot " << x << ", " << y;
    }
  }
  Draw({.characters_on = true, .cursor_on = false});
  ExpectGlyph(5, 3, kLetter, 14, 4);
  screen_.cursor_shape = pc::kCursorHidden;
  Draw({.characters_on = true, .cursor_on = true});
  ExpectGlyph(5, 3, kLetter, 14, 4);
}

TEST_F(TextModePictureTest, AScreenBlinksWhenACellBlinksOrTheCursorShows) {
  EXPECT_FALSE(pc::TextScreenBlinks(screen_));
  screen_.cursor_shape = pc::kCursorVisible;
  EXPECT_TRUE(pc::TextScreenBlinks(screen_));
  screen_.cursor_shape = pc::kCursorHidden;
  Put(40, 12, 'x', 0x87);
  EXPECT_TRUE(pc::TextScreenBlinks(screen_));
}

}  // namespace
