// Tests of UncrunchScreen: each command of the crunched format, the attribute's start and its
// halves, rows and their overflow, and streams cut short or running off the screen. Every case
// decodes over a screen filled with a marker and compares all 2,000 cells, so a cell written by
// mistake fails as surely as one left out.
#include "generator/screens/uncrunch_screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr std::uint8_t kMarkChar = 0xB1;
constexpr std::uint8_t kMarkAttribute = 0x5A;

// Cells expected after decoding: count cells of character and attribute from a cell on.
struct Cells {
  int first;
  int count;
  std::uint8_t character;
  std::uint8_t attribute;
};

struct Case {
  const char* name;
  std::vector<std::uint8_t> stream;
  std::vector<Cells> written;  // every other cell keeps the marker
  int destination = 0;
  std::optional<std::uint16_t> length = {};  // the stream's own size when not given

  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

// Light grey, then the given number of row commands, then the tail.
std::vector<std::uint8_t> AfterRows(int rows, std::vector<std::uint8_t> tail) {
  std::vector<std::uint8_t> stream(1, 0x07);
  stream.insert(stream.end(), static_cast<std::size_t>(rows), 0x18);
  stream.insert(stream.end(), tail.begin(), tail.end());
  return stream;
}

pc::TextCells MarkedScreen() {
  pc::TextCells screen;
  for (int cell = 0; cell < pc::kTextCellCount; ++cell) {
    screen[2 * cell] = kMarkChar;
    screen[2 * cell + 1] = kMarkAttribute;
  }
  return screen;
}

std::string Describe(const pc::TextCells& screen, int cell) {
  return "cell " + std::to_string(cell) + " = (" + std::to_string(screen[2 * cell]) + ", " +
         std::to_string(screen[2 * cell + 1]) + ")";
}

class UncrunchScreenCase : public testing::TestWithParam<Case> {};

TEST_P(UncrunchScreenCase, WritesExactlyTheseCells) {
  const Case& c = GetParam();
  pc::TextCells expected = MarkedScreen();
  for (const Cells& cells : c.written) {
    for (int cell = cells.first; cell < cells.first + cells.count; ++cell) {
      expected[2 * cell] = cells.character;
      expected[2 * cell + 1] = cells.attribute;
    }
  }

  pc::TextCells screen = MarkedScreen();
  UncrunchScreen(c.stream, screen, c.destination,
                 c.length.value_or(static_cast<std::uint16_t>(c.stream.size())));
  for (int cell = 0; cell < pc::kTextCellCount; ++cell) {
    ASSERT_EQ(Describe(screen, cell), Describe(expected, cell));
  }
}

const Case kCases[] = {
    // Length and the commands that draw nothing.
    {"LengthZeroWritesNothing", {0x0F, 'A', 0x19, 9}, {}, 0, 0},
    {"Bytes1CTo1FUseOneByteAndChangeNothing", {0x1C, 0x1D, 0x1E, 0x1F, 'A'}, {{0, 1, 'A', 0x00}}},
    {"LengthEndsTheStreamEarly",
     {0x0F, 'A', 'B', 'C'},
     {{0, 1, 'A', 0x0F}, {1, 1, 'B', 0x0F}},
     0,
     3},
    {"LengthPastTheBytesReadsOnlyTheBytes", {0x0E, 'A'}, {{0, 1, 'A', 0x0E}}, 0, 0xFFFF},

    // Runs.
    {"SpaceRunCountZeroFillsOneCell", {0x07, 0x19, 0, 'x'}, {{0, 1, ' ', 0x07}, {1, 1, 'x', 0x07}}},
    {"SpaceRunCount255Fills256Cells",
     {0x07, 0x19, 255, 'x'},
     {{0, 256, ' ', 0x07}, {256, 1, 'x', 0x07}}},
    {"RunCountZeroFillsOneCell",
     {0x0C, 0x1A, 0, 0xDB, 'x'},
     {{0, 1, 0xDB, 0x0C}, {1, 1, 'x', 0x0C}}},
    {"RunCount255Fills256Cells",
     {0x0C, 0x1A, 255, 0xB0, 'x'},
     {{0, 256, 0xB0, 0x0C}, {256, 1, 'x', 0x0C}}},
    {"RunOf0x18DrawsTheUpArrowGlyph",
     {0x1A, 0x00, 0x18, 'x'},
     {{0, 1, 0x18, 0x00}, {1, 1, 'x', 0x00}}},
    {"RunOfAnyControlByte", {0x1A, 0x02, 0x1B}, {{0, 3, 0x1B, 0x00}}},

    // The attribute.
    {"AttributeStartsBlackOnBlack", {'A', 0x0B, 'B'}, {{0, 1, 'A', 0x00}, {1, 1, 'B', 0x0B}}},
    {"ForegroundKeepsBackgroundAndBlink", {0x1B, 0x17, 0x05, 'A'}, {{0, 1, 'A', 0xF5}}},
    {"BackgroundKeepsForegroundAndBlink", {0x1B, 0x0E, 0x12, 'A'}, {{0, 1, 'A', 0xAE}}},
    {"TwoBlinkTogglesRestoreTheAttribute",
     {0x0E, 0x14, 0x1B, 'A', 0x1B, 'B'},
     {{0, 1, 'A', 0xCE}, {1, 1, 'B', 0x4E}}},
    {"ColourAppliesOnlyToWhatFollows",
     {0x09, 'A', 0x0C, 'B'},
     {{0, 1, 'A', 0x09}, {1, 1, 'B', 0x0C}}},

    // Rows.
    {"RowCommandLeavesTheRestOfARowAsItWas",
     {0x07, 'a', 'b', 0x18, 'c'},
     {{0, 1, 'a', 0x07}, {1, 1, 'b', 0x07}, {80, 1, 'c', 0x07}}},
    {"AfterEightyCellsTheNextRowStartsAtColumnOne",
     {0x07, 0x1A, 79, '=', 0x18, 'c'},
     {{0, 80, '=', 0x07}, {80, 1, 'c', 0x07}}},
    {"LongRowRunsOnAndTheRowCommandFollowsTheRowStart",
     {0x07, 0x1A, 99, '=', 0x18, 'c', 0x18, 'd'},
     {{0, 80, '=', 0x07}, {80, 1, 'c', 0x07}, {81, 19, '=', 0x07}, {160, 1, 'd', 0x07}}},
    {"DestinationIsTheFirstRowStart",
     {0x07, 'a', 0x18, 'b'},
     {{85, 1, 'a', 0x07}, {165, 1, 'b', 0x07}},
     85},
    {"EmptyRowsAreJustRowCommands", {0x18, 0x18, 0x07, 'z'}, {{160, 1, 'z', 0x07}}},

    // Streams cut short or running off the screen.
    {"SpaceRunWithoutItsCountStops", {0x07, 'a', 0x19}, {{0, 1, 'a', 0x07}}},
    {"RunWithoutItsCharacterStops", {0x07, 'a', 0x1A, 5}, {{0, 1, 'a', 0x07}}},
    {"RunCutOffByTheLengthStops", {0x07, 'a', 0x1A, 5, 'b'}, {{0, 1, 'a', 0x07}}, 0, 4},
    {"RunPastTheLastCellIsCut", {0x07, 0x1A, 255, '#', 'x'}, {{1990, 10, '#', 0x07}}, 1990},
    {"SpaceRunPastTheLastCellIsCut", {0x07, 0x19, 255}, {{1999, 1, ' ', 0x07}}, 1999},
    {"CharactersPastTheLastCellAreDropped", {0x07, 'a', 'b', 'c'}, {{1999, 1, 'a', 0x07}}, 1999},
    {"NothingAfterTheTwentyFifthRow", AfterRows(25, {'x', 0x19, 9}), {}},
    {"TheTwentyFifthRowIsTheLast", AfterRows(24, {'x', 0x18, 'y'}), {{1920, 1, 'x', 0x07}}},
};

INSTANTIATE_TEST_SUITE_P(Table, UncrunchScreenCase, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UncrunchScreen, NoStateSurvivesBetweenCalls) {
  pc::TextCells screen = MarkedScreen();
  const std::vector<std::uint8_t> coloured = {0x1B, 0x1E, 0x0A, 0x18, 0x18};
  const std::vector<std::uint8_t> plain = {'p'};
  UncrunchScreen(coloured, screen, 0, static_cast<std::uint16_t>(coloured.size()));
  UncrunchScreen(plain, screen, 0, static_cast<std::uint16_t>(plain.size()));
  EXPECT_EQ(screen[0], 'p');
  EXPECT_EQ(screen[1], 0x00);
}

}  // namespace
