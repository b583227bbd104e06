// The info viewer in whole runs: its window over the menu, scrolling, its key help and leaving.
#include "generator/app/info_viewer.h"

#include <gtest/gtest.h>

#include "generator/console/cp437_text.h"
#include "tests/generator/generator_run.h"
#include "tests/support/scripted_run.h"

namespace {

using generator_run::kDown;
using generator_run::kEnter;
using generator_run::kEscape;
using generator_run::kUp;
using generator_run::Repeat;
using generator_run::RunGenerator;
using test_support::AttributeAt;
using test_support::RowText;

// The viewer's window after the given keys, with the script ending there.
pc::TextScreen ViewerAfter(const std::string& keys) {
  pc::ScriptedHost host;
  generator_run::TypeToMenu(host).Type(kEnter + keys);
  return RunGenerator(host).screen;
}

// The visible text of the 18 lines, each from column 31.
const char* const kLines[18] = {
    "  KESTO v1.2 was written in Pascal, with a",
    "sprinkle of assembly and a lot of coffee, by",
    "Tarnwick (zpx/mlt).",
    "",
    "Here is a brief list of features:",
    "",
    "  - A seperate skill application form for every",
    "    type of applicant.",
    "  - An interface that let's you edit your entries",
    "    after you are done entering them.",
    "  - An option where you can specify the filename",
    "    prefix based on your sig. initials.",
    "  - Flashy effects here and there :) ...",
    "",
    "Send your comments and ideas over the Internet",
    "to this address: tarnwick@vellmarsh.example",
    "",
    "Later!",
};

// Line number shown on each window row, from the top line.
void ExpectLinesFrom(const pc::TextScreen& s, int top) {
  for (int row = 10; row <= 22; ++row) {
    const std::string line = kLines[top + row - 10 - 1];
    EXPECT_EQ(RowText(s, row, 31, 79), line + std::string(49 - line.size(), ' ')) << "row " << row;
  }
}

TEST(InfoViewerTest, OpensWithTheFirst13LinesAndItsKeyHelp) {
  const pc::TextScreen s = ViewerAfter("");
  ExpectLinesFrom(s, 1);
  EXPECT_EQ(RowText(s, 23, 45, 77), Cp437("── [↑] UP, [↓] DOWN, [ESC] EXIT ─"));
  EXPECT_EQ(AttributeAt(s, 33, 10), 0x0F) << "the program's name in white";
  EXPECT_EQ(AttributeAt(s, 39, 10), 0x07) << "the rest in light grey";
  EXPECT_EQ(AttributeAt(s, 31, 12), 0x0F) << "the alias in white";
  EXPECT_EQ(AttributeAt(s, 40, 12), 0x08) << "its brackets in dark grey";
  EXPECT_EQ(AttributeAt(s, 33, 16), 0x08) << "a feature's dash in dark grey";
  EXPECT_EQ(RowText(s, 18, 1, 30), RowText(ViewerAfter(kEscape), 18, 1, 30))
      << "the menu's art left of the window stays";
}

TEST(InfoViewerTest, ScrollsLineByLineBetweenTheFirstAndTheLastLine) {
  struct Case {
    std::string keys;
    int top;
  };
  const Case cases[] = {
      {kDown, 2},
      {Repeat(kDown, 5), 6},
      {Repeat(kDown, 6), 6},
      {kUp, 1},
      {Repeat(kDown, 5) + Repeat(kUp, 2), 4},
      {Repeat(kDown, 3) + Repeat(kUp, 9), 1},
      {"PPP", 4},  // the plain letters scroll too
      {"PPPH", 3},
      {"\rx \t" + std::string("\0\x4B", 2), 1},  // nothing else moves it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    ExpectLinesFrom(ViewerAfter(c.keys), c.top);
  }
}

TEST(InfoViewerTest, LinesAndScrollsLeaveColumn80AsTheOpeningClearLeftIt) {
  const pc::TextScreen before = ViewerAfter("");
  for (const std::string& keys : {Repeat(kDown, 5), Repeat(kDown, 5) + Repeat(kUp, 5)}) {
    const pc::TextScreen s = ViewerAfter(keys);
    for (int row = 10; row <= 22; ++row) {
      EXPECT_EQ(pc::CellCharacter(s, pc::CellIndex(80, row)),
                pc::CellCharacter(before, pc::CellIndex(80, row)));
      EXPECT_EQ(AttributeAt(s, 80, row), AttributeAt(before, 80, row)) << row;
    }
  }
}

TEST(InfoViewerTest, LineWithoutColourTakesTheColourLeftByTheWriteBefore) {
  // Scrolled so that line 15 (ending in white) was written last, then up to show line 2.
  const pc::TextScreen s = ViewerAfter(Repeat(kDown, 2) + kUp);
  EXPECT_EQ(RowText(s, 10, 31, 38), "sprinkle");
  EXPECT_EQ(AttributeAt(s, 31, 10), 0x0F);
  EXPECT_EQ(AttributeAt(ViewerAfter(""), 31, 11), 0x07) << "after line 1 it is light grey";
}

}  // namespace
