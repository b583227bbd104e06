// Tests of the .ans reader and the cruncher: what each accepted byte draws, each refusal with its
// position and message, the exact streams of the crunching rules, and the round trip of fixtures
// and of the generator's real screens through UncrunchScreen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "tests/tools/crunch_round_trip.h"
#include "tools/ansi_crunch/ansi_art.h"
#include "tools/ansi_crunch/crunch.h"

namespace {

using namespace std::string_literals;
using ansi_crunch::ArtCell;
using ansi_crunch::ArtCells;

// The command that ends a row in the crunched stream. FormBroken counts these to find the 25 rows,
// and a whole stream must end with one.
constexpr std::uint8_t kRow = 0x18;

// A SAUCE record for a character file of the given width and 25 rows.
std::string Sauce(int width = 80) {
  // Built field by field at the offsets of a SAUCE record: 7 bytes of name and version, 75 blanks
  // for title, author and group, 8 bytes of date, 4 of size and 2 of type. That puts the width at
  // offset 96, so a field of another length would move it.
  std::string record = "SAUCE00";
  record += std::string(35, ' ') + std::string(20, ' ') + std::string(20, ' ') + "20261223";
  record += std::string(4, '\0') + "\x01\x01"s;
  // The width is stored low byte first: 80 becomes 0x50 0x00 and 132 becomes 0x84 0x00.
  record += static_cast<char>(width & 0xFF);
  record += static_cast<char>(width >> 8);
  record += "\x19\0"s;
  // The fields above fill 100 bytes. Zeros make up the rest, because the record must be 128 bytes
  // long to be found at the end of the file.
  record.resize(128, '\0');
  return record;
}

// The rows, each ended by CR LF, and empty rows after them up to 25.
std::string Rows(std::vector<std::string> rows) {
  // This cuts a longer list as well as filling up a shorter one, so the cases with 24 or 26 rows
  // have to build their files from Rows({}) and a tail.
  rows.resize(25);
  std::string art;
  for (const std::string& row : rows) art += row + "\r\n";
  return art;
}

// A whole .ans file: the rows, byte 0x1A and the SAUCE record.
std::string AnsFile(const std::vector<std::string>& rows) { return Rows(rows) + "\x1a" + Sauce(); }

// The span owns nothing, so the string must live as long as the span is used. The cast also makes
// the bytes unsigned: the glyph 0xFF reads as 255.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

ansi_crunch::ParsedArt Parse(const std::string& file) {
  return ansi_crunch::ParseAnsiArt(Bytes(file));
}

// Cells drawn at a 1-based row and column: the text, all in one attribute.
struct Drawn {
  // Row and column count from 1, like the positions in the reader's errors; CellsOf turns them
  // into an index that counts from 0.
  int row;
  int column;
  std::string text;
  std::uint8_t attribute;
};

ArtCells CellsOf(const std::vector<Drawn>& drawn) {
  // Cells that no entry draws keep this initial state and count as not written, so a glyph that
  // the reader puts in the wrong place shows up as a difference.
  ArtCells cells{};
  for (const Drawn& d : drawn) {
    for (std::size_t i = 0; i < d.text.size(); ++i) {
      // Row 2, column 3 gives 1 * 80 + 2 = 82 for the first character. A text that passes column
      // 80 would run on into the next row.
      const int cell = (d.row - 1) * 80 + (d.column - 1) + static_cast<int>(i);
      cells[cell] = ArtCell{static_cast<std::uint8_t>(d.text[i]), d.attribute, true};
    }
  }
  return cells;
}

// The first cell where two screens differ, as "row r column c: ..." for a readable failure.
std::string Difference(const ArtCells& expected, const ArtCells& actual) {
  // 2000 cells are 25 rows of 80. The result is text and not a bool, so that comparing it with ""
  // prints the place and both cells when a test fails.
  for (int cell = 0; cell < 2000; ++cell) {
    const ArtCell& e = expected[cell];
    const ArtCell& a = actual[cell];
    if (e == a) continue;
    const auto describe = [](const ArtCell& c) {
      return c.written
                 ? "char " + std::to_string(c.character) + " attr " + std::to_string(c.attribute)
                 : std::string("not written");
    };
    // Cell 165 is reported as row 165 / 80 + 1 = 3 and column 165 % 80 + 1 = 6.
    return "row " + std::to_string(cell / 80 + 1) + " column " + std::to_string(cell % 80 + 1) +
           ": expected " + describe(e) + ", got " + describe(a);
  }
  return "";
}

// ---------------------------------------------------------------------------------------------
// The reader: accepted art

struct DrawCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<Drawn> drawn;  // every other cell stays unwritten

  // GoogleTest finds this by argument-dependent lookup and prints the case's name for the
  // parameter instead of a dump of its bytes.
  friend void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }
};

class AnsiArtDraws : public testing::TestWithParam<DrawCase> {};

// The error is asserted first, so that a refused file stops the test with the reader's message and
// its cells are not compared.
TEST_P(AnsiArtDraws, TheCellsOfTheArt) {
  const ansi_crunch::ParsedArt art = Parse(AnsFile(GetParam().rows));
  ASSERT_FALSE(art.error) << art.error->message;
  EXPECT_EQ(Difference(CellsOf(GetParam().drawn), art.cells), "");
}

// Attributes hold the background in bits 4 to 6, bright in bit 3 and the foreground in bits 0 to
// 2. ANSI numbers red 1 and blue 4, the PC the other way round, so bits 0 and 2 change places:
// ESC[1;33;41m is yellow 3 -> 6, bright +8, on red 1 -> 4, which makes 0x4E. An empty parameter
// counts as 0, a reset, so ESC[;1m leaves bright light grey, 0x0F. ESC[39;49m restores only the
// two colours, which is why F is still bright.
const DrawCase kDrawCases[] = {
    {"GlyphsStartLightGreyOnBlack", {"AB"}, {{1, 1, "AB", 0x07}}},
    {"ForegroundsInPcOrder",
     {"\x1b[30mk\x1b[31mr\x1b[32mg\x1b[33my\x1b[34mb\x1b[35mm\x1b[36mc\x1b[37mw"},
     {{1, 1, "k", 0x00},
      {1, 2, "r", 0x04},
      {1, 3, "g", 0x02},
      {1, 4, "y", 0x06},
      {1, 5, "b", 0x01},
      {1, 6, "m", 0x05},
      {1, 7, "c", 0x03},
      {1, 8, "w", 0x07}}},
    {"BackgroundsInPcOrder",
     {"\x1b[40mk\x1b[41mr\x1b[42mg\x1b[43my\x1b[44mb\x1b[45mm\x1b[46mc\x1b[47mw"},
     {{1, 1, "k", 0x07},
      {1, 2, "r", 0x47},
      {1, 3, "g", 0x27},
      {1, 4, "y", 0x67},
      {1, 5, "b", 0x17},
      {1, 6, "m", 0x57},
      {1, 7, "c", 0x37},
      {1, 8, "w", 0x77}}},
    {"BrightAndNormalIntensity",
     {"\x1b[1;34mB\x1b[22mb\x1b[30;1mk\x1b[31mR"},
     {{1, 1, "B", 0x09}, {1, 2, "b", 0x01}, {1, 3, "k", 0x08}, {1, 4, "R", 0x0C}}},
    {"ResetAndEmptyParametersAndDefaults",
     {"\x1b[1;33;41mA\x1b[0mB\x1b[1;32;42m\x1b[mC\x1b[1;35;46m\x1b[;mD\x1b[;1mE"
      "\x1b[36;43m\x1b[39;49mF"},
     {{1, 1, "A", 0x4E},
      {1, 2, "B", 0x07},
      {1, 3, "C", 0x07},
      {1, 4, "D", 0x07},
      {1, 5, "E", 0x0F},
      {1, 6, "F", 0x0F}}},
    {"ControlBytesAreGlyphs",
     {"\x01\x07\x08\x09\x18\x19\x1c\x1f\x7f\0\xff"s},
     {{1, 1, "\x01\x07\x08\x09\x18\x19\x1c\x1f\x7f\0\xff"s, 0x07}}},
    {"ColoursCarryAcrossRows", {"\x1b[32mA", "B"}, {{1, 1, "A", 0x02}, {2, 1, "B", 0x02}}},
    {"CrLfAfterAFullRowAddsNoEmptyRow",
     {std::string(80, 'x'), "y"},
     {{1, 1, std::string(80, 'x'), 0x07}, {2, 1, "y", 0x07}}},
    {"ColoursAfterTheEightiethCell",
     {std::string(80, 'x') + "\x1b[31m", "y"},
     {{1, 1, std::string(80, 'x'), 0x07}, {2, 1, "y", 0x04}}},
};

// The case names become parts of test names, so they must be unique within the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, AnsiArtDraws, testing::ValuesIn(kDrawCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The colour command stands after the 25th CR LF, where a glyph would be refused as a 26th row; a
// command draws no cell and so is accepted. The comment block lies between byte 0x1A and the
// record, outside the art.
TEST(AnsiArt, IgnoresASauceCommentBlockAndColoursAfterTheLastRow) {
  const std::string comment = "COMNT" + std::string(64, 'c');
  const ansi_crunch::ParsedArt art = Parse(Rows({"a"}) + "\x1b[0m" + "\x1a" + comment + Sauce());
  ASSERT_FALSE(art.error) << art.error->message;
  EXPECT_EQ(Difference(CellsOf({{1, 1, "a", 0x07}}), art.cells), "");
}

// ---------------------------------------------------------------------------------------------
// The reader: refusals

struct RefusalCase {
  const char* name;
  // A whole file and not a list of rows, since several cases break the row count, the end byte or
  // the record that AnsFile always adds.
  std::string file;
  int row;
  int column;
  std::string message;

  friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class AnsiArtRefuses : public testing::TestWithParam<RefusalCase> {};

TEST_P(AnsiArtRefuses, WithPositionAndMessage) {
  const ansi_crunch::ParsedArt art = Parse(GetParam().file);
  // A file that is wrongly accepted has no error to read, so the test must stop here before the
  // lines below dereference it.
  ASSERT_TRUE(art.error);
  EXPECT_EQ(art.error->row, GetParam().row);
  EXPECT_EQ(art.error->column, GetParam().column);
  EXPECT_EQ(art.error->message, GetParam().message);
}

// The tail starts at row 26, column 1, after 25 empty rows.
std::string TwentyFiveRowsThen(const std::string& tail) { return Rows({}) + tail; }
std::string TwentyFourRowsThen(const std::string& tail) {
  // An empty row is just CR LF, so 24 rows are the first 48 bytes and the tail starts at row 25,
  // column 1.
  return Rows({}).substr(0, 24 * 2) + tail;
}

// The column is where the next glyph would go, and escape sequences take up no column: in "ab"
// followed by ESC[1;5m the error stands at column 3, and the 81st glyph of a row is refused at
// column 81. Faults in what follows the art are given at row 26, column 1. An unfinished escape is
// malformed when CR LF interrupts it but cut off when byte 0x1A ends the art.
const RefusalCase kRefusalCases[] = {
    {"Blink", AnsFile({"ab\x1b[1;5mc"}), 1, 3,
     "blink (parameter 5 in ESC[1;5m) is refused: the screens do not blink"},
    {"ReverseVideo", AnsFile({"\x1b[7m"}), 1, 1, "unsupported colour parameter 7 in ESC[7m"},
    {"ColourOf256", AnsFile({"\x1b[38;5;1m"}), 1, 1,
     "unsupported colour parameter 38 in ESC[38;5;1m"},
    {"HugeParameter", AnsFile({"\x1b[4000000000000m"}), 1, 1,
     "unsupported colour parameter too large in ESC[4000000000000m"},
    {"CursorMovement", AnsFile({"x\x1b[2;3H"}), 1, 2,
     "unsupported escape sequence ESC[2;3H; only colours (ESC[...m)"},
    {"CursorForward", AnsFile({"\x1b[5C"}), 1, 1,
     "unsupported escape sequence ESC[5C; only colours (ESC[...m)"},
    {"PrivateMode", AnsFile({"\x1b[?7h"}), 1, 1,
     "unsupported escape sequence ESC[?7h; only colours (ESC[...m)"},
    {"IntermediateByte", AnsFile({"\x1b[1 m"}), 1, 1,
     "unsupported escape sequence ESC[1 m; only colours (ESC[...m)"},
    {"NotAControlSequence", AnsFile({"\x1b(B"}), 1, 1,
     "unsupported escape sequence: ESC followed by byte 0x28"},
    {"EscapeBrokenByCrLf", AnsFile({"\x1b[1"}), 1, 1, "malformed escape sequence"},
    {"EscapeCutOffByTheEnd", TwentyFourRowsThen("ab\x1b[1\x1a" + Sauce()), 25, 3,
     "escape sequence cut off by the end of the art"},
    {"LoneEscapeAtTheEnd", TwentyFourRowsThen("\x1b\x1a" + Sauce()), 25, 1,
     "escape sequence cut off by the end of the art"},
    {"CrWithoutLf", AnsFile({"a\rb"}), 1, 2, "CR not followed by LF"},
    {"LfWithoutCr", AnsFile({"", "ab\nc"}), 2, 3, "LF without CR before it"},
    {"RowOf81Cells", AnsFile({"", "", std::string(81, 'x')}), 3, 81, "row longer than 80 cells"},
    {"TwentySixthRow", TwentyFiveRowsThen("x\x1a" + Sauce()), 26, 1, "more than 25 rows"},
    {"EmptyTwentySixthRow", TwentyFiveRowsThen("\r\n\x1a" + Sauce()), 26, 1, "more than 25 rows"},
    {"TwentyFourRows", TwentyFourRowsThen("\x1a" + Sauce()), 25, 1,
     "the art has 24 rows ended by CR LF; 25 are needed"},
    {"LastRowNotEnded", TwentyFourRowsThen("abc\x1a" + Sauce()), 25, 4,
     "the art has 24 rows ended by CR LF; 25 are needed"},
    {"NoEndOfFileAndNoSauce", Rows({}), 26, 1,
     "the art is not followed by byte 0x1A and a SAUCE record"},
    {"SauceWithoutEndOfFile", Rows({}) + Sauce(), 26, 1,
     "no byte 0x1A between the art and the SAUCE record"},
    {"EndOfFileWithoutSauce", Rows({}) + "\x1a", 26, 1,
     "no SAUCE record (\"SAUCE00\", 128 bytes) at the end of the file"},
    {"SauceCutShort", Rows({}) + "\x1a" + Sauce().substr(0, 127), 26, 1,
     "no SAUCE record (\"SAUCE00\", 128 bytes) at the end of the file"},
    {"SauceOfAnotherWidth", Rows({}) + "\x1a" + Sauce(132), 26, 1,
     "the SAUCE record gives the width 132; 80 is needed"},
    {"EmptyFile", "", 1, 1, "the art has 0 rows ended by CR LF; 25 are needed"},
};

INSTANTIATE_TEST_SUITE_P(Table, AnsiArtRefuses, testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnsiArt, ErrorNamesFileRowAndColumn) {
  // The form is file:row:column: message, with the row before the column.
  EXPECT_EQ(ansi_crunch::FormatArtError("art/title.ans", {12, 81, "row longer than 80 cells"}),
            "art/title.ans:12:81: row longer than 80 cells");
}

// ---------------------------------------------------------------------------------------------
// The cruncher: exact streams

// Walks a crunched stream and names the first place where it breaks the stored screens' form
// (see crunch.h), or returns "" when it keeps it.
std::string FormBroken(std::span<const std::uint8_t> stream) {
  // The size is tested first, so that the two indexed bytes exist. Both halves of the attribute
  // must be set before any cell, because the walk below has no colour to start from otherwise.
  if (stream.size() < 2 || stream[0] > 0x0F || stream[1] < 0x10 || stream[1] > 0x17) {
    return "does not begin with a foreground and a background command";
  }
  // 0x09 0x17 gives 0x09 | (7 << 4) = 0x79, bright blue on light grey.
  std::uint8_t attribute = static_cast<std::uint8_t>(stream[0] | ((stream[1] - 0x10) << 4));
  int rows = 0;
  int column = 0;
  // Set when a command has changed this half since the last stored cell. A second one before the
  // next cell would make the first useless. Only store() clears the flags, so they also hold
  // across a row command.
  bool foreground_pending = false;
  bool background_pending = false;
  struct Stored {
    std::uint8_t character;
    std::uint8_t attribute;
    bool run;
  };
  std::vector<Stored> row;  // the cells of the current row as stored, one per token or plain byte
  // How many plain cells in a row have repeated the one before them; the run is one longer than
  // this.
  int plain_repeats = 0;

  auto end_row = [&]() -> std::string {
    // The mask looks at the background alone, so a blank on black is refused whatever its
    // foreground. Blanks on a colour, and other glyphs that look blank, may end a row.
    if (!row.empty() && row.back().character == ' ' && (row.back().attribute & 0x70) == 0) {
      return "row " + std::to_string(rows + 1) + " stores a blank on black at its end";
    }
    row.clear();
    plain_repeats = 0;
    column = 0;
    ++rows;
    return "";
  };
  // Takes one token, a plain byte or a run of count cells, checks it against the token before it
  // in the row and then records it.
  auto store = [&](std::uint8_t character, int count, bool run) -> std::string {
    const std::string where = "row " + std::to_string(rows + 1) + ": ";
    if (!row.empty() && row.back().character == character && row.back().attribute == attribute) {
      // Equal neighbours with the same attribute fit in one command, since a row of 80 cells is
      // far below the 256 that a count byte can give.
      if (run || row.back().run) return where + "a run of equal cells stored in two parts";
      ++plain_repeats;
      // A space run takes 2 bytes and another run 3, so a run is shorter from 3 spaces or 4 other
      // cells on. At the fourth 'a' plain_repeats is 3, and 3 + 1 reaches the limit.
      if (plain_repeats + 1 >= (character == ' ' ? 3 : 4)) return where + "a run stored plain";
    } else {
      plain_repeats = 0;
    }
    row.push_back({character, attribute, run});
    column += count;
    // The stored cell uses the colours set before it, so both halves may change again.
    foreground_pending = background_pending = false;
    if (column > 80) return where + "more than 80 cells";
    return "";
  };

  // Bytes 0 and 1 are the opening colours, already taken into the attribute above.
  for (std::size_t i = 2; i < stream.size(); ++i) {
    const std::uint8_t byte = stream[i];
    std::string broken;
    if (byte >= 0x20) {
      broken = store(byte, 1, false);
    } else if (byte <= 0x17) {
      const bool foreground = byte <= 0x0F;
      // Each command replaces its own half: 0x14 on attribute 0x12 keeps the 2 and gives 0x42.
      const std::uint8_t changed =
          foreground ? static_cast<std::uint8_t>((attribute & 0xF0) | byte)
                     : static_cast<std::uint8_t>((attribute & 0x8F) | ((byte - 0x10) << 4));
      bool& pending = foreground ? foreground_pending : background_pending;
      // Setting the colour that is already in force is wasted, and so is a change overwritten
      // before a cell shows it.
      if (changed == attribute || pending) return "a colour command that changes nothing";
      pending = true;
      attribute = changed;
    } else if (byte == kRow) {
      broken = end_row();
    } else if (byte == 0x19 && i + 1 < stream.size()) {
      // Count bytes hold the number of cells less one, so 2 means 3 spaces. The increment skips
      // the count, which would otherwise be read as a command.
      const int count = stream[++i] + 1;
      broken = count < 3 ? "a space run shorter than 3" : store(' ', count, true);
    } else if (byte == 0x1A && i + 2 < stream.size()) {
      const int count = stream[i + 1] + 1;
      const std::uint8_t character = stream[i + 2];
      // Steps over the count and the character before either is judged, so that neither is taken
      // for a command.
      i += 2;
      // Spaces have their own command, which is a byte shorter.
      if (character == ' ') {
        broken = "spaces stored as a 0x1A run";
      } else if (character >= 0x20 && count < 4) {
        // Characters below 0x20 would read as commands if stored plain, so for them a run of even
        // one cell is right.
        broken = "a 0x1A run shorter than 4 of a plain character";
      } else {
        broken = store(character, count, true);
      }
    } else {
      // Reached by 0x1B to 0x1F, and also by 0x19 or 0x1A when the stream ends before their
      // operands.
      return "command " + std::to_string(byte) + " is not used in the stored screens";
    }
    if (!broken.empty()) return broken;
  }
  // The count alone would let bytes follow the 25th row command, so the last byte is checked too.
  if (rows != 25 || stream.back() != kRow) return "not 25 rows, each ended by 0x18";
  return "";
}

struct CrunchCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<std::uint8_t> stream;  // up to the row command of the last given row

  friend void PrintTo(const CrunchCase& c, std::ostream* os) { *os << c.name; }
};

class CrunchScreen : public testing::TestWithParam<CrunchCase> {};

TEST_P(CrunchScreen, StoresTheRowsInTheirShortestForm) {
  const ansi_crunch::ParsedArt art = Parse(AnsFile(GetParam().rows));
  ASSERT_FALSE(art.error) << art.error->message;
  std::vector<std::uint8_t> expected = GetParam().stream;
  // Each row missing from the case is empty and is stored as a bare row command; EmptyScreen gets
  // all 25 of them here.
  expected.insert(expected.end(), 25 - GetParam().rows.size(), kRow);

  const std::vector<std::uint8_t> stream = ansi_crunch::CrunchScreen(art.cells);
  EXPECT_EQ(stream, expected);
  // Checks the general form as well as the exact bytes, so a table entry that broke the form
  // itself would also fail.
  EXPECT_EQ(FormBroken(stream), "");
}

// Counts are stored less one: four 'b' cells are 0x1A, 3, 'b'. Where both colours change, the
// foreground command comes first, as 0x06, 0x14 before 'd'. Colours of blanks that are left out
// cost nothing either: the bright red spaces after "a" leave no command behind.
const CrunchCase kCrunchCases[] = {
    {"BeginsWithTheColoursOfTheFirstCell", {"\x1b[1;34;47mX"}, {0x09, 0x17, 'X', kRow}},
    {"FirstColoursMayComeFromALaterRow", {"", "\x1b[31mA"}, {0x04, 0x10, kRow, 'A', kRow}},
    {"EmptyScreen", {}, {0x00, 0x10}},
    {"ThreeEqualCellsPlainFourARun", {"aaabbbb"}, {0x07, 0x10, 'a', 'a', 'a', 0x1A, 3, 'b', kRow}},
    {"TwoSpacesPlainThreeASpaceRun",
     {"a  b   c"},
     {0x07, 0x10, 'a', ' ', ' ', 'b', 0x19, 2, 'c', kRow}},
    {"FullRowOfEqualCells", {std::string(80, '=')}, {0x07, 0x10, 0x1A, 79, '=', kRow}},
    {"RunEndsWhereTheColourChanges",
     {"xxxx\x1b[1mxxxx"},
     {0x07, 0x10, 0x1A, 3, 'x', 0x0F, 0x1A, 3, 'x', kRow}},
    {"OnlyTheHalfThatChanges",
     {"\x1b[31;42ma\x1b[32mb\x1b[44mc\x1b[33;41md"},
     {0x04, 0x12, 'a', 0x02, 'b', 0x11, 'c', 0x06, 0x14, 'd', kRow}},
    {"ColourCarriesAcrossRows", {"\x1b[35mab", "cd"}, {0x05, 0x10, 'a', 'b', kRow, 'c', 'd', kRow}},
    {"TrailingSpacesOnBlackLeftOut",
     {"a   \x1b[1;31m  ", "\x1b[0m     "},
     {0x07, 0x10, 'a', kRow, kRow}},
    {"TrailingSpacesOnColourKept", {"a\x1b[44m   "}, {0x07, 0x10, 'a', 0x11, 0x19, 2, kRow}},
    {"OtherBlankGlyphsAtTheEndKept", {"a\0\xff"s}, {0x07, 0x10, 'a', 0x1A, 0, 0x00, 0xFF, kRow}},
    {"LowCharactersAsOneCellRuns",
     {"\x19/\x18"},
     {0x07, 0x10, 0x1A, 0, 0x19, '/', 0x1A, 0, 0x18, kRow}},
    {"RepeatedLowCharactersShareARun", {"\x01\x01"}, {0x07, 0x10, 0x1A, 1, 0x01, kRow}},
};

INSTANTIATE_TEST_SUITE_P(Table, CrunchScreen, testing::ValuesIn(kCrunchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The round trip: art -> cells -> crunched stream -> UncrunchScreen shows the same cells

void ExpectRoundTrip(const ArtCells& art) {
  const std::vector<std::uint8_t> stream = ansi_crunch::CrunchScreen(art);
  EXPECT_EQ(FormBroken(stream), "");
  // -1 means that every cell came back. The row and column in the message are worked out only on
  // failure, when cell is a real index.
  const int cell = crunch_round_trip::FirstCellNotRestored(art, stream);
  EXPECT_EQ(cell, -1) << "row " << cell / 80 + 1 << " column " << cell % 80 + 1;
}

// Every one of the 128 attributes without blink, as two rows of 64 cells.
std::vector<std::string> EveryAttribute() {
  std::vector<std::string> rows(2);
  for (int attribute = 0; attribute < 128; ++attribute) {
    const int foreground = attribute & 7;
    // Swaps bits 0 and 2 to turn a PC colour into its ANSI number: 1 (blue) becomes 4 and 6
    // becomes 3, while 2 and 5 stay as they are.
    const int ansi_foreground =
        ((foreground & 1) << 2) | (foreground & 2) | ((foreground & 4) >> 2);
    const int background = attribute >> 4;
    const int ansi_background =
        ((background & 1) << 2) | (background & 2) | ((background & 4) >> 2);
    // Intensity is always given, with 22 for normal, because a bright set by an earlier cell would
    // carry on. The glyphs run from '!' to '`', so neighbours differ and no cell is a blank that
    // could be left out.
    rows[attribute / 64] += "\x1b[" + std::string((attribute & 8) ? "1" : "22") + ";" +
                            std::to_string(30 + ansi_foreground) + ";" +
                            std::to_string(40 + ansi_background) + "m" +
                            static_cast<char>('!' + attribute % 64);
  }
  return rows;
}

// Every byte that the art can hold as a glyph, 0x00 to 0xFF, in rows of 80.
std::vector<std::string> EveryGlyph() {
  std::vector<std::string> rows(1);
  for (int byte = 0; byte < 256; ++byte) {
    // LF, CR, 0x1A and ESC steer the reader and cannot be drawn. The other 252 bytes fill three
    // rows and 12 cells of a fourth.
    if (byte == 0x0A || byte == 0x0D || byte == 0x1A || byte == 0x1B) continue;
    if (rows.back().size() == 80) rows.emplace_back();
    rows.back() += static_cast<char>(byte);
  }
  return rows;
}

// Full rows on all 25 rows: colour bands with runs and blanks of every length up to 80.
std::vector<std::string> FullRowsOfRuns() {
  std::vector<std::string> rows;
  for (int row = 0; row < 25; ++row) {
    std::string text;
    // Counted apart from the text, whose size also includes the escape sequences.
    int cells = 0;
    // Pieces grow by one cell until the row is full, and the last is cut to fit: row 0 has lengths
    // 1 to 12, which is 78 cells, and then 2 of the 13. Odd lengths are spaces and even ones are
    // glyph 0xDB, so both kinds of run occur.
    for (int length = 1 + row % 5; cells < 80; ++length) {
      const int count = std::min(length, 80 - cells);
      text += "\x1b[" + std::to_string(30 + (cells + row) % 8) + ";" +
              std::to_string(40 + (length % 3 == 0 ? 0 : row % 8)) + "m";
      text += std::string(count, length % 2 ? ' ' : static_cast<char>(0xDB));
      cells += count;
    }
    rows.push_back(text);
  }
  return rows;
}

struct RoundTripCase {
  const char* name;
  std::vector<std::string> rows;

  friend void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }
};

class CrunchRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(CrunchRoundTrip, UncrunchShowsTheArt) {
  const ansi_crunch::ParsedArt art = Parse(AnsFile(GetParam().rows));
  ASSERT_FALSE(art.error) << art.error->message;
  ExpectRoundTrip(art.cells);
}

// The last case ends rows in blanks on black, which are stored as nothing, and in blanks on blue
// and red, which must be kept. Colours carry from row to row, so the order of its rows matters.
const RoundTripCase kRoundTripCases[] = {
    {"EveryAttribute", EveryAttribute()},
    {"EveryGlyph", EveryGlyph()},
    {"FullRowsOfRuns", FullRowsOfRuns()},
    {"BlanksOfEveryKindAtRowEnds",
     {"x\x1b[1;37m   ", "x\x1b[44m ", "\x1b[0m    ", "", "\x1b[34m" + std::string(80, ' '),
      "\x1b[34;41m" + std::string(80, ' ')}},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, CrunchRoundTrip, testing::ValuesIn(kRoundTripCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The generator's own screens, as the build crunches them.
class StoredScreenArt : public testing::TestWithParam<const char*> {};

TEST_P(StoredScreenArt, IsAcceptedAndSurvivesTheRoundTrip) {
  const char* source_dir = std::getenv("SCENE_SOURCE_DIR");
  // Must come before the path is built, as a path cannot be made from a null pointer.
  ASSERT_NE(source_dir, nullptr) << "SCENE_SOURCE_DIR names the source tree";
  const auto path = std::filesystem::path(source_dir) / "generator/screens/art" / GetParam();

  // Binary mode keeps CR LF and byte 0x1A as they are on systems that translate text files. A file
  // that does not open reads as empty and is then refused for having 0 rows.
  std::ifstream in(path, std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const ansi_crunch::ParsedArt art = Parse(file);
  ASSERT_FALSE(art.error) << ansi_crunch::FormatArtError(path.string(), *art.error);
  ExpectRoundTrip(art.cells);
}

INSTANTIATE_TEST_SUITE_P(Screens, StoredScreenArt,
                         testing::Values("title.ans", "main_menu.ans", "personal_form.ans",
                                         "skill_form.ans"),
                         [](const auto& info) {
                           std::string name = info.param;
                           // Cuts "main_menu.ans" to "main_menu", because a test name may not
                           // contain a dot.
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
