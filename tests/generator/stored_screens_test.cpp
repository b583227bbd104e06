// Tests of the four stored screens as drawn: each is decoded over a screen filled with a marker,
// so a cell the art should leave alone is told apart from a blank it writes, and then checked for
// what the rest of the program relies on: where the forms' labels and dots stand and which cells
// are blank answer areas, which cells the idle animation slides and recolours, the menu's empty
// area, the title's wrapping band, and the texts, extents and colours of the art around them.
#include "generator/screens/stored_screens.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "generator/screens/uncrunch_screen.h"
#include "pc/text/text_screen.h"

namespace {

// Decode fills the screen with this character and attribute pair. A cell where the art itself
// wrote the same pair would pass for untouched, so the pair must be one that the stored screens do
// not use.
constexpr std::uint8_t kMarkChar = 0xB1;
constexpr std::uint8_t kMarkAttribute = 0x5A;

// Code page 437 block and line characters. The string literals further down write the same codes
// as \xDC, \xDF and \xC4.
constexpr std::uint8_t kFullBlock = 0xDB;
constexpr std::uint8_t kLowerHalf = 0xDC;
constexpr std::uint8_t kUpperHalf = 0xDF;
constexpr std::uint8_t kLine = 0xC4;

// Whole attribute bytes, not just foregrounds: the low four bits are the foreground, the next
// three the background and the top bit is blinking. Both blues here are therefore on black.
constexpr std::uint8_t kBlue = 0x01;
constexpr std::uint8_t kLightBlue = 0x09;
constexpr std::uint8_t kAnswerArea = 0x78;  // dark grey on light grey
constexpr std::uint8_t kWhiteOnGrey = 0x7F;

// A stored screen decoded over the marker, with 1-based column and row access.
struct Decoded {
  // Two bytes per cell, the character first and its attribute second, which is why the accessors
  // double the cell index.
  pc::TextCells cells;

  std::uint8_t Char(int column, int row) const { return cells[2 * pc::CellIndex(column, row)]; }
  std::uint8_t Attr(int column, int row) const {
    return cells[2 * pc::CellIndex(column, row) + 1];
  }
  // Both bytes have to match, so art that uses the same shading character in other colours still
  // counts as drawn.
  bool Untouched(int column, int row) const {
    return Char(column, row) == kMarkChar && Attr(column, row) == kMarkAttribute;
  }
  // A blank in any colours counts, so callers that care about the background check it separately.
  bool Blank(int column, int row) const { return !Untouched(column, row) && Char(column, row) == ' '; }
  // The mask drops the blink bit, so 0x8F is on black just like 0x0F. The marker's 0x5A has a
  // magenta background, so untouched cells are not on black.
  bool OnBlack(int column, int row) const { return (Attr(column, row) & 0x70) == 0; }
  std::string Text(int row, int first, int last) const {
    std::string text;
    for (int column = first; column <= last; ++column) text += static_cast<char>(Char(column, row));
    return text;
  }
};

// The marker has to be laid down before decoding, since cells the stream skips keep what was
// there. The length is passed as 16 bits, so a stored screen must stay below 65,536 bytes.
Decoded Decode(std::span<const std::uint8_t> stored) {
  Decoded screen;
  for (int cell = 0; cell < pc::kTextCellCount; ++cell) {
    screen.cells[2 * cell] = kMarkChar;
    screen.cells[2 * cell + 1] = kMarkAttribute;
  }
  UncrunchScreen(stored, screen.cells, 0, static_cast<std::uint16_t>(stored.size()));
  return screen;
}

std::string At(int column, int row) {
  return "column " + std::to_string(column) + ", row " + std::to_string(row);
}

// Columns first..last of a row hold these characters, all in one attribute.
void ExpectText(const Decoded& s, int row, int first, const std::string& text,
                std::uint8_t attribute) {
  const int last = first + static_cast<int>(text.size()) - 1;
  EXPECT_EQ(s.Text(row, first, last), text) << "row " << row;
  for (int column = first; column <= last; ++column) {
    EXPECT_EQ(s.Attr(column, row), attribute) << At(column, row);
  }
}

// Every cell of columns first..last of a row is a blank in this attribute.
void ExpectBlank(const Decoded& s, int row, int first, int last, std::uint8_t attribute) {
  for (int column = first; column <= last; ++column) {
    EXPECT_TRUE(s.Blank(column, row)) << At(column, row);
    EXPECT_EQ(s.Attr(column, row), attribute) << At(column, row);
  }
}

void ExpectUntouched(const Decoded& s, int row, int first, int last) {
  for (int column = first; column <= last; ++column) {
    EXPECT_TRUE(s.Untouched(column, row)) << At(column, row);
  }
}

// The first and last column of a row range whose cells show something, or 0 when none does.
std::pair<int, int> Extent(const Decoded& s, int first_row, int last_row, int from, int to) {
  // Columns are the outer loop, so the first hit fixes the left edge and each later hit can only
  // move the right edge outwards. Columns count from 1, which leaves 0 free to mean that nothing
  // was found.
  std::pair<int, int> extent{0, 0};
  for (int column = from; column <= to; ++column) {
    for (int row = first_row; row <= last_row; ++row) {
      // A blank on a coloured background is visible and counts; only untouched cells and blanks on
      // black are passed over.
      if (s.Untouched(column, row) || (s.Blank(column, row) && s.OnBlack(column, row))) continue;
      if (extent.first == 0) extent.first = column;
      extent.second = column;
    }
  }
  return extent;
}

// A form label from column 6: first letter blue, second light blue, the rest white, all on grey;
// the dot right behind it, then blank answer area up to last_answer_column.
struct Label {
  // The dot column has to be 6 plus the length of the text, or the comparison in ExpectLabel
  // fails: "Alias" has 5 letters, so its dot is on 11 and its answer area starts on 12.
  int row;
  std::string text;
  int dot_column;
  int last_answer_column;
};

void ExpectLabel(const Decoded& s, const Label& label) {
  SCOPED_TRACE(label.text);
  EXPECT_EQ(s.Text(label.row, 6, label.dot_column), label.text + "\xFA");
  EXPECT_EQ(s.Attr(6, label.row), 0x71);
  EXPECT_EQ(s.Attr(7, label.row), 0x79);
  for (int column = 8; column < label.dot_column; ++column) {
    EXPECT_EQ(s.Attr(column, label.row), kWhiteOnGrey) << At(column, label.row);
  }
  EXPECT_EQ(s.Attr(label.dot_column, label.row), kAnswerArea);
  ExpectBlank(s, label.row, label.dot_column + 1, label.last_answer_column, kAnswerArea);
}

// --- both forms -------------------------------------------------------------------------------

// Rows of a form whose frame columns are full blocks and whose gap columns are black blanks.
struct Panels {
  // The row range is inclusive and leaves out the edge rows above and below it, which are listed
  // in FormCase::edge_rows.
  int first_row;
  int last_row;
  std::vector<int> frame_columns;
  std::vector<int> gap_columns;
};

struct FormCase {
  const char* name;
  std::span<const std::uint8_t> screen;
  std::vector<int> edge_rows;  // rows of lower half blocks across columns 2..80
  std::vector<Panels> panels;

  // GoogleTest finds this overload when it prints a parameter, so a failure shows the screen's
  // name instead of its bytes.
  friend void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }
};

// The personal form's upper half is two panels side by side, hence the additional frame on column
// 41 and gap on 40; its lower half and both halves of the skill form are one wide panel.
const FormCase kForms[] = {
    {"PersonalFormScreen",
     PersonalFormScreen,
     {8, 16, 24},
     {{9, 15, {2, 41, 80}, {40, 79}}, {17, 23, {2, 80}, {79}}}},
    {"SkillFormScreen",
     SkillFormScreen,
     {8, 17, 25},
     {{9, 16, {2, 80}, {79}}, {18, 24, {2, 80}, {79}}}},
};

class FormScreenTest : public testing::TestWithParam<FormCase> {};

TEST_P(FormScreenTest, EverythingVisibleOnBlackIsBlueOrLightBlueSoTheAnimationRecoloursAllOfIt) {
  const Decoded s = Decode(GetParam().screen);
  int blue = 0;
  int light_blue = 0;
  for (int row = 2; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // Blanks on black show no foreground, so their colour does not matter, and cells on grey
      // belong to the panels.
      if (s.Untouched(column, row) || !s.OnBlack(column, row) || s.Char(column, row) == ' ') {
        continue;
      }
      const std::uint8_t attribute = s.Attr(column, row);
      EXPECT_TRUE(attribute == kBlue || attribute == kLightBlue) << At(column, row);
      if (attribute == kBlue) ++blue;
      if (attribute == kLightBlue) ++light_blue;
    }
  }
  // Without these counts the test would also pass on a screen with nothing visible on black.
  EXPECT_GT(blue, 0);
  EXPECT_GT(light_blue, 0);
}

TEST_P(FormScreenTest, TheLogoFillsColumns4To34OfRows2To6AndNothingElseThereSlides) {
  const Decoded s = Decode(GetParam().screen);
  ExpectUntouched(s, 1, 1, 80);
  // Measured over the full width, so anything visible right of column 34 or left of column 4 on
  // these rows would widen the extent and fail.
  EXPECT_EQ(Extent(s, 2, 6, 1, 80), std::make_pair(4, 34));
  for (int row = 2; row <= 6; ++row) {
    // Extent does not tell backgrounds apart, so this loop makes sure that no cell within the logo
    // has a coloured one.
    for (int column = 4; column <= 34; ++column) {
      EXPECT_TRUE(s.Untouched(column, row) || s.OnBlack(column, row)) << At(column, row);
    }
  }
}

TEST_P(FormScreenTest, FrameEdgesAndColumnsAreHalfAndFullBlocksInAlternatingBlues) {
  const FormCase& c = GetParam();
  const Decoded s = Decode(c.screen);
  // The pattern repeats every six columns: 3 to 6 are light blue, 7 and 8 blue, and 9 starts the
  // next dash. The last of the 76 cells is column 78.
  for (int i = 0; i < 76; ++i) {  // row 7: dashes of four light blue and two blue
    EXPECT_EQ(s.Char(3 + i, 7), kUpperHalf) << At(3 + i, 7);
    EXPECT_EQ(s.Attr(3 + i, 7), i % 6 < 4 ? kLightBlue : kBlue) << At(3 + i, 7);
  }
  for (int row : c.edge_rows) {  // edges: pairs of light blue and blue
    for (int column = 2; column <= 80; ++column) {
      EXPECT_EQ(s.Char(column, row), kLowerHalf) << At(column, row);
      // Columns 2 and 3 are pair 0, 4 and 5 pair 1, and so on. Even pairs must look like column 2
      // and odd ones like column 4: column 80 is in pair 39 and is compared with column 4. Which
      // blue comes first is left open.
      const int pair = (column - 2) / 2;
      EXPECT_EQ(s.Attr(column, row), s.Attr(2 + (pair % 2) * 2, row)) << At(column, row);
    }
    // Needed because the loop above would also accept an edge in a single colour.
    EXPECT_NE(s.Attr(2, row), s.Attr(4, row)) << "row " << row;
  }
  for (const Panels& panels : c.panels) {
    for (int row = panels.first_row; row <= panels.last_row; ++row) {
      for (int column : panels.frame_columns) {
        EXPECT_EQ(s.Char(column, row), kFullBlock) << At(column, row);
        // The frame columns of a row share one colour, so column 2 can stand for them all when
        // neighbouring rows are compared below.
        EXPECT_EQ(s.Attr(column, row), s.Attr(2, row)) << At(column, row);
        EXPECT_TRUE(s.Attr(column, row) == kBlue || s.Attr(column, row) == kLightBlue);
      }
      // The row above a panel's first row is an edge with its own pattern, so the alternation is
      // checked from the second row on.
      if (row > panels.first_row) {
        EXPECT_NE(s.Attr(2, row), s.Attr(2, row - 1)) << "row " << row;
      }
      for (int column : panels.gap_columns) {
        // The gap has to be written as black blanks; cells the art merely skipped would fail,
        // because they still hold the marker.
        EXPECT_TRUE(s.Blank(column, row) && s.OnBlack(column, row)) << At(column, row);
      }
    }
  }
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(StoredScreens, FormScreenTest, testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the personal form ------------------------------------------------------------------------

TEST(PersonalFormScreenTest, LabelsEndInTheDotsTheFormMarksAndBlankAnswerAreasFollow) {
  const Decoded s = Decode(PersonalFormScreen);
  // The answer areas end on column 36 in the upper left panel and on column 75 in the wide lower
  // one. ExpectLabel wants blanks in 0x78 from behind the dot up to that column, so for "Phone"
  // these are columns 12 to 36.
  const Label labels[] = {
      {10, "Alias", 11, 36},
      {11, "Real Name", 15, 36},
      {12, "Date of Birth", 19, 36},
      {13, "Phone", 11, 36},
      {14, "Data/BBS", 14, 36},
      {18, "Address", 13, 75},
      {19, "City State", 16, 75},
      {20, "Do you run a BBS?", 23, 75},
      {21, "If so, list the name & number", 35, 75},
      {22, "How long have you been BBSing?", 36, 75},
  };
  for (const Label& label : labels) ExpectLabel(s, label);
}

TEST(PersonalFormScreenTest, PanelTitlesHelpTextAndBottomBars) {
  const Decoded s = Decode(PersonalFormScreen);
  ExpectText(s, 9, 18, "[", kAnswerArea);
  ExpectText(s, 9, 19, "Personal Infoform", kWhiteOnGrey);
  ExpectText(s, 9, 36, "]", kAnswerArea);
  ExpectText(s, 9, 37, "\xC4", kAnswerArea);
  ExpectText(s, 9, 57, "[", 0x74);
  ExpectText(s, 9, 58, "Help", kWhiteOnGrey);
  ExpectText(s, 9, 62, "]", 0x74);
  // The line behind the help title mixes red and light red on grey. Either is accepted on each
  // column, so where the colour changes is not fixed here.
  for (int column = 63; column <= 78; ++column) {
    EXPECT_EQ(s.Char(column, 9), kLine) << At(column, 9);
    EXPECT_TRUE(s.Attr(column, 9) == 0x74 || s.Attr(column, 9) == 0x7C) << At(column, 9);
  }

  // \x19 and \x18 are code page 437's down and up arrows, drawn as characters.
  const char* help[] = {"Use the Arrow Keys [\x19/\x18] to", "move back and forth between",
                        "fields, <ENTER> to edit, and", "<ESC> to exit to the main menu.",
                        "Please fill all sections!"};
  for (int i = 0; i < 5; ++i) ExpectText(s, 10 + i, 45, help[i], kWhiteOnGrey);

  // Six characters, so from column 4 they end on 9. The long line starts on 11, and column 10
  // between them is not checked.
  const std::string dashes = "-\xC4\xC4\xC4\xC4\xC4";
  ExpectText(s, 15, 4, dashes, kAnswerArea);
  ExpectText(s, 15, 11, std::string(13, '\xC4'), kWhiteOnGrey);
  ExpectText(s, 15, 43, dashes, 0x74);
  ExpectText(s, 15, 50, std::string(13, '\xC4'), 0x7C);
  ExpectText(s, 17, 18, std::string(54, '\xC4'), kWhiteOnGrey);
  ExpectText(s, 23, 4, dashes, kAnswerArea);
  ExpectText(s, 23, 11, std::string(52, '\xC4'), kWhiteOnGrey);
  for (int column = 2; column <= 80; ++column) {
    EXPECT_EQ(s.Char(column, 25), kUpperHalf) << At(column, 25);
    // Each column is compared with its left neighbour; column 2 has none within the bar and is
    // compared with column 3 instead. The colours must therefore change at every step, whichever
    // colours they are.
    EXPECT_NE(s.Attr(column, 25), s.Attr(column == 2 ? 3 : column - 1, 25)) << At(column, 25);
  }
}

// --- the skill form ---------------------------------------------------------------------------

TEST(SkillFormScreenTest, SharesTheTopEightRowsWithThePersonalForm) {
  // Both are decoded over the same marker, so the comparison also covers which cells each screen
  // leaves untouched.
  const Decoded skill = Decode(SkillFormScreen);
  const Decoded personal = Decode(PersonalFormScreen);
  for (int row = 1; row <= 8; ++row) {
    for (int column = 1; column <= 80; ++column) {
      EXPECT_EQ(skill.Char(column, row), personal.Char(column, row)) << At(column, row);
      EXPECT_EQ(skill.Attr(column, row), personal.Attr(column, row)) << At(column, row);
    }
  }
}

TEST(SkillFormScreenTest, TitleAndTheEmptyGreyRowsWhereTheQuestionsGo) {
  const Decoded s = Decode(SkillFormScreen);
  ExpectText(s, 9, 18, "[", kAnswerArea);
  ExpectText(s, 9, 19, "Skill Infoform", kWhiteOnGrey);
  ExpectText(s, 9, 33, "]", kAnswerArea);
  ExpectText(s, 9, 34, std::string(38, '\xC4'), kWhiteOnGrey);
  // The program writes the questions into rows 10 to 15 and the heading into row 19, so the art
  // must leave these as plain grey blanks with no dots or labels of its own.
  for (int row : {10, 11, 12, 13, 14, 15, 19}) ExpectBlank(s, row, 3, 78, kAnswerArea);
  // The free lines read the same for each role, so their dots are already part of the art, on the
  // column where the form later puts its marker.
  for (int row = 20; row <= 23; ++row) {
    ExpectBlank(s, row, 3, 5, kAnswerArea);
    ExpectText(s, row, 6, "\xFA", kAnswerArea);
    ExpectBlank(s, row, 7, 78, kAnswerArea);
  }
  const std::string dashes = "-\xC4\xC4\xC4\xC4\xC4";
  for (int row : {16, 24}) {
    ExpectText(s, row, 4, dashes, kAnswerArea);
    ExpectText(s, row, 11, std::string(52, '\xC4'), kWhiteOnGrey);
  }
  ExpectText(s, 18, 18, std::string(54, '\xC4'), kWhiteOnGrey);
}

// --- the main menu ----------------------------------------------------------------------------

TEST(MainMenuScreenTest, LeavesTheMenuAreaAndRow24ForTheProgram) {
  const Decoded s = Decode(MainMenuScreen);
  // Untouched is stricter than blank: the art must not write here at all, not even spaces.
  for (int row = 10; row <= 22; ++row) ExpectUntouched(s, row, 29, 80);
  ExpectUntouched(s, 24, 1, 80);
  // Columns 29 to 80 were just found untouched, so the extent over the full width is that of the
  // logo alone.
  EXPECT_EQ(Extent(s, 10, 22, 1, 80), std::make_pair(2, 28)) << "the Marrowlight logo";
}

TEST(MainMenuScreenTest, BannerWordsAndTheGeneratorStrip) {
  const Decoded s = Decode(MainMenuScreen);
  EXPECT_EQ(Extent(s, 3, 5, 4, 21), std::make_pair(6, 20)) << "THE";
  EXPECT_EQ(Extent(s, 3, 5, 24, 77), std::make_pair(26, 76)) << "APPLICATION";
  for (int row = 3; row <= 5; ++row) {
    for (int column = 4; column <= 77; ++column) {
      // Blanks are passed over, but untouched cells are not: the marker's foreground is 10, which
      // fails the check below. Each cell of the banner outside the bar must therefore have been
      // written.
      if (column == 22 || column == 23 || s.Blank(column, row)) continue;  // the dividing bar
      const std::uint8_t fg = s.Attr(column, row) & 0x0F;
      // The shift brings the background down and the mask with 7 removes the blink bit.
      const std::uint8_t bg = (s.Attr(column, row) >> 4) & 0x07;
      EXPECT_TRUE((fg == 8 || fg == 7) && (bg == 0 || bg == 7)) << At(column, row);
    }
  }
  for (int row = 1; row <= 7; ++row) {
    for (int column : {22, 23}) EXPECT_EQ(s.Attr(column, row) & 0x0F, 0x0F) << At(column, row);
  }

  // On a light grey background these run from black at both ends through dark grey to white in the
  // middle.
  const std::uint8_t colours[] = {0x70, 0x78, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x78, 0x70};
  const std::string letters = "GENERATOR";
  for (int i = 0; i < 9; ++i) {
    // One letter every eight columns, from 8 for the "G" to 72 for the "R".
    const int column = 8 + 8 * i;
    EXPECT_EQ(s.Char(column, 8), static_cast<std::uint8_t>(letters[i])) << At(column, 8);
    EXPECT_EQ(s.Attr(column, 8), colours[i]) << At(column, 8);
    EXPECT_EQ(s.Attr(column - 1, 8) & 0x70, 0x70) << At(column - 1, 8);
    EXPECT_EQ(s.Attr(column + 1, 8) & 0x70, 0x70) << At(column + 1, 8);
  }
}

TEST(MainMenuScreenTest, RulesAroundTheMenuAndTheSignature) {
  const Decoded s = Decode(MainMenuScreen);
  const auto magenta = [&](int column, int row) {
    return s.Attr(column, row) == 0x05 || s.Attr(column, row) == 0x0D;
  };
  for (int row : {9, 23}) {
    EXPECT_EQ(s.Char(30, row), '-');
    // Row 23 closes with two hyphens on columns 78 and 79, so its line characters stop one column
    // earlier than on row 9.
    const int last_line = row == 9 ? 78 : 77;
    for (int column = 30; column <= last_line; ++column) {
      if (column > 30) {
        EXPECT_EQ(s.Char(column, row), kLine) << At(column, row);
      }
      EXPECT_TRUE(magenta(column, row)) << At(column, row);
    }
  }
  EXPECT_EQ(s.Text(23, 78, 79), "--");
  EXPECT_TRUE(magenta(78, 23) && magenta(79, 23));

  const std::string signature = s.Text(25, 20, 60);
  EXPECT_NE(signature.find("T A R N W I C K"), std::string::npos) << signature;
  for (int column = 20; column <= 60; ++column) {
    const std::uint8_t c = s.Char(column, 25);
    // A space shows no foreground, so its attribute is left unchecked.
    if (c == ' ') continue;
    const bool frame = c == '-' || c == '[' || c == ']';
    EXPECT_EQ(s.Attr(column, 25), frame ? 0x08 : 0x0F) << At(column, 25);
  }
  // Confirms that the 41 columns read above hold the whole signature and that nothing else on the
  // row is visible.
  EXPECT_EQ(Extent(s, 25, 25, 1, 80), std::make_pair(20, 60));
}

// --- the title --------------------------------------------------------------------------------

TEST(TitleScreenTest, TheBandWrapsAndLeavesColumn80Alone) {
  const Decoded s = Decode(TitleScreen);
  for (int row : {1, 2, 3, 22, 23, 24, 25}) ExpectUntouched(s, row, 1, 80);
  for (int row = 4; row <= 11; ++row) {
    // Column 1 is written as a black blank, whereas column 80 is not written at all.
    EXPECT_TRUE(s.Blank(1, row) && s.OnBlack(1, row)) << At(1, row);
    EXPECT_TRUE(s.Untouched(80, row)) << At(80, row);
    // Columns 2 to 78 hold one full turn of 77 columns, and column 79 begins the next with a copy
    // of column 2. Art changed in column 2 has to be changed in 79 as well.
    EXPECT_EQ(s.Char(79, row), s.Char(2, row)) << "column 79 repeats column 2, row " << row;
    EXPECT_EQ(s.Attr(79, row), s.Attr(2, row)) << "column 79 repeats column 2, row " << row;
    for (int column = 2; column <= 79; ++column) {  // sky blue, clouds white and greys
      const std::uint8_t fg = s.Attr(column, row) & 0x0F;
      const std::uint8_t bg = (s.Attr(column, row) >> 4) & 0x07;
      EXPECT_TRUE(bg == 1 || bg == 7) << At(column, row);
      // The foreground only matters where a character shows, while the background is checked for
      // blanks as well.
      if (s.Char(column, row) != ' ') {
        EXPECT_TRUE(fg == 15 || fg == 7 || fg == 8) << At(column, row);
      }
    }
  }
}

TEST(TitleScreenTest, CorvantisBetweenItsBarsWithTheTags) {
  const Decoded s = Decode(TitleScreen);
  for (int row = 12; row <= 15; ++row) {
    for (int column = 18; column <= 63; ++column) {
      const std::uint8_t fg = s.Attr(column, row) & 0x0F;
      // Untouched cells do not count as blank and fail on the marker's foreground, so the art has
      // to fill this whole rectangle, spaces included.
      if (!s.Blank(column, row)) {
        EXPECT_TRUE(fg == 15 || fg == 7) << At(column, row);
      }
    }
  }
  // The loop above would accept blanks throughout; this adds that something is visible on both
  // outer columns.
  EXPECT_EQ(Extent(s, 12, 15, 18, 63), std::make_pair(18, 63));
  for (int column = 18; column <= 63; ++column) {
    EXPECT_EQ(s.Char(column, 16), kLowerHalf) << At(column, 16);
    EXPECT_EQ(s.Attr(column, 16) & 0x0F, 0x03) << At(column, 16);
  }
  for (int row = 12; row <= 16; ++row) {
    const std::uint8_t bar = row <= 13 ? 1 : 3;  // blue above, cyan below
    for (int column : {2, 12, 66, 79}) {
      const std::uint8_t fg = s.Attr(column, row) & 0x0F;
      const std::uint8_t bg = (s.Attr(column, row) >> 4) & 0x07;
      // The bar's colour may be the background or the foreground of a visible character, so
      // letters and half blocks set into the bar pass too. On a blank only the background counts.
      EXPECT_TRUE(bg == bar || (s.Char(column, row) != ' ' && fg == bar)) << At(column, row);
    }
  }
  ExpectText(s, 15, 4, "[", 0x38);
  ExpectText(s, 15, 5, "CODING:", 0x3F);
  ExpectText(s, 15, 12, "]", 0x38);
  ExpectText(s, 15, 70, "[", 0x38);
  // Only the colours are fixed for the text between these brackets, not its letters.
  EXPECT_EQ(s.Attr(71, 15), 0x3F);
  EXPECT_EQ(s.Attr(73, 15), 0x3F);
  ExpectText(s, 15, 74, "]", 0x38);
}

TEST(TitleScreenTest, CreditBoxWithCentredLines) {
  const Decoded s = Decode(TitleScreen);
  ExpectText(s, 17, 2, std::string(78, '\xDF'), 0x70);
  ExpectText(s, 21, 2, std::string(78, '\xDC'), 0x70);
  ExpectText(s, 18, 24, "Marrowlight, Application Generator", kWhiteOnGrey);
  for (int row = 18; row <= 20; ++row) {
    int first = 0;
    int last = 0;
    for (int column = 2; column <= 79; ++column) {
      EXPECT_EQ(s.Attr(column, row) & 0x70, 0x70) << At(column, row);
      const std::uint8_t c = s.Char(column, row);
      // What remains is printable ASCII from 0x21 to 0x7E, so first and last frame the text
      // itself.
      if (c <= ' ' || c >= 0x7F) continue;  // blanks and the box's shading
      if (first == 0) first = column;
      last = column;
      const bool bracket = c == '[' || c == ']';
      EXPECT_EQ(s.Attr(column, row), bracket ? kAnswerArea : kWhiteOnGrey) << At(column, row);
    }
    // Equal margins on an 80 column screen: row 18's text covers columns 24 to 57, with 23 columns
    // free on either side. A row without text fails, as it would compare -1 with 80.
    EXPECT_EQ(first - 1, 80 - last) << "row " << row << " is centred";
    if (row == 19) {
      EXPECT_EQ(s.Char(first, row), '[') << "the date line is bracketed";
      EXPECT_EQ(s.Char(last, row), ']') << "the date line is bracketed";
    }
  }
  // Only the two names are looked for; where they stand is left to the centring check above.
  const std::string affiliation = s.Text(20, 2, 79);
  EXPECT_NE(affiliation.find("Corvantis"), std::string::npos);
  EXPECT_NE(affiliation.find("MLT"), std::string::npos);
}

}  // namespace
