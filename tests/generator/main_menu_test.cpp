// The main menu in whole runs: its layout, the highlight, the status words and what each entry
// leaves behind.
#include "generator/app/main_menu.h"

#include <gtest/gtest.h>

#include <vector>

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

// The menu after the given keys, with the script ending there.
pc::TextScreen MenuAfter(const std::string& keys) {
  // Each call runs the whole program from its start on a new host, so two screens compared in a
  // test come from independent runs.
  pc::ScriptedHost host;
  generator_run::TypeToMenu(host).Type(keys);
  return RunGenerator(host).screen;
}

// Which entry carries the two markers, 0 for none; and that no other entry does.
int Highlighted(const pc::TextScreen& s) {
  struct Markers {
    int row, left, right;
  };
  // Row, left column and right column of the marker cells. The columns differ with the width of
  // the entry: entry 1 spans columns 49 to 61, entry 2 spans 45 to 65.
  const Markers entries[] = {{13, 49, 61}, {14, 45, 65}, {15, 47, 64}, {16, 51, 58}};
  int found = 0;
  for (int i = 0; i < 4; ++i) {
    const Markers& m = entries[i];
    const bool left = pc::CellCharacter(s, pc::CellIndex(m.left, m.row)) == 0xAF;
    const bool right = pc::CellCharacter(s, pc::CellIndex(m.right, m.row)) == 0xAE;
    // A marker on one side only is a failure in itself. The checks do not stop the loop, so if two
    // entries are marked the later one is returned.
    EXPECT_EQ(left, right) << "entry " << i + 1;
    if (left) {
      EXPECT_EQ(AttributeAt(s, m.left, m.row), 0x0D);
      EXPECT_EQ(AttributeAt(s, m.right, m.row), 0x0D);
      EXPECT_EQ(found, 0) << "two entries highlighted";
      found = i + 1;
    }
  }
  return found;
}

// What a viewer sees of the screen: every character and colour, but of a blank only its
// background.
std::vector<std::uint8_t> Visible(const pc::TextScreen& s) {
  std::vector<std::uint8_t> seen;
  for (int cell = 0; cell < pc::kTextCellCount; ++cell) {
    const std::uint8_t character = pc::CellCharacter(s, cell);
    const std::uint8_t attribute = pc::CellAttribute(s, cell);
    seen.push_back(character);
    // The mask 0x70 keeps the background and drops the foreground and blink bits, which a blank
    // does not show: blanks coloured 0x07 and 0x0D both become 0x00, while a letter keeps its full
    // attribute.
    seen.push_back(character == ' ' ? attribute & 0x70 : attribute);
  }
  return seen;
}

TEST(MainMenuTest, DrawsItsEntriesStatusAndHelpOverTheMenuScreen) {
  const pc::TextScreen s = MenuAfter("");
  EXPECT_EQ(RowText(s, 11, 49, 61), Cp437("♦ MAIN MENU ♦"));
  EXPECT_EQ(AttributeAt(s, 49, 11), 0x05);
  EXPECT_EQ(AttributeAt(s, 52, 11), 0x0D);
  EXPECT_EQ(AttributeAt(s, 53, 11), 0x0F);
  EXPECT_EQ(RowText(s, 13, 49, 61), Cp437("» Info File «"));
  // Entries that are not highlighted have two blanks on each side, where the marker and its gap
  // would stand, so moving the highlight does not shift the words.
  EXPECT_EQ(RowText(s, 14, 45, 65), "  Personal Infoform  ");
  EXPECT_EQ(RowText(s, 15, 47, 64), "  Skill Infoform  ");
  EXPECT_EQ(RowText(s, 16, 51, 58), "  Exit  ");
  EXPECT_EQ(AttributeAt(s, 47, 14), 0x05) << "entries in magenta";
  EXPECT_EQ(RowText(s, 18, 50, 61), Cp437("-─────────--"));
  EXPECT_EQ(AttributeAt(s, 50, 18), 0x05);
  // The labels start at columns 35 and 38 so that both colons fall on column 64 and both status
  // words start at column 66. LeavingAFormMarksItFilledAndRedrawsTheWholeMenu relies on these
  // columns.
  EXPECT_EQ(RowText(s, 20, 35, 75), "Personal Infoform [Mandatory]: Not Filled");
  EXPECT_EQ(RowText(s, 21, 38, 75), "Skill Infoform [Mandatory]: Not Filled");
  EXPECT_EQ(AttributeAt(s, 54, 20), 0x0D) << "Mandatory in light magenta";
  EXPECT_EQ(AttributeAt(s, 70, 20), 0x05) << "status words in the label's magenta";
  EXPECT_EQ(RowText(s, 23, 45, 77), Cp437("── [↑] UP, [↓] DOWN, [CR] SELECT "));
  EXPECT_EQ(AttributeAt(s, 45, 23), 0x05);
  EXPECT_EQ(AttributeAt(s, 49, 23), 0x0F) << "the arrow in white";
  EXPECT_EQ(AttributeAt(s, 52, 23), 0x0D) << "UP in light magenta";
  EXPECT_EQ(Highlighted(s), 1);
}

TEST(MainMenuTest, ArrowsMoveTheHighlightWithoutWrapping) {
  struct Case {
    std::string keys;
    int highlighted;
  };
  // The overshooting cases show that the ends hold: six Downs from entry 1 stop at 4. "HP" holds
  // the second bytes of the Up and Down keys, so it would move the highlight if the menu ignored
  // the leading zero byte.
  const Case cases[] = {
      {kUp, 1},
      {kDown, 2},
      {Repeat(kDown, 3), 4},
      {Repeat(kDown, 6), 4},
      {Repeat(kDown, 3) + kUp + kUp, 2},
      {"HP", 1},                            // plain letters are not arrows
      {std::string("\0\x4B\0\x4D", 4), 1},  // Left and Right do nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    EXPECT_EQ(Highlighted(MenuAfter(c.keys)), c.highlighted);
  }
}

TEST(MainMenuTest, KeysOtherThanEnterAndTheArrowsChangeNothing) {
  const pc::TextScreen fresh = MenuAfter("");
  // Escape is among these keys, so it must not leave the menu. The last key starts with a zero
  // byte and needs the explicit length 2, or the string would be empty.
  const pc::TextScreen after = MenuAfter("a1 \x1b\t\b" + std::string("\0\x3B", 2));
  // The raw cells are compared here, hidden foreground colours of blanks included, because a key
  // without effect should not cause even a redraw that looks the same.
  EXPECT_EQ(after.cells, fresh.cells);
  EXPECT_EQ(after.cursor_column, fresh.cursor_column);
  EXPECT_EQ(after.cursor_row, fresh.cursor_row);
}

TEST(MainMenuTest, LeavingAFormMarksItFilledAndRedrawsTheWholeMenu) {
  struct Case {
    std::string keys;
    const char* personal;
    const char* skill;
    int highlighted;
  };
  // The expected words fill columns 65 to 75. "Filled" is padded to the width of "Not Filled", so
  // letters left over from the longer word would fail the test. The highlight is expected on the
  // form opened last.
  const Case cases[] = {
      {kDown + kEnter + kEscape, " Filled    ", " Not Filled", 2},
      {Repeat(kDown, 2) + kEnter + kEscape, " Not Filled", " Filled    ", 3},
      {kDown + kEnter + kEscape + kDown + kEnter + kEscape, " Filled    ", " Filled    ", 3},
      {Repeat(kDown, 2) + kEnter + kEscape + kUp + kEnter + kEscape, " Filled    ", " Filled    ",
       2},
  };
  const pc::TextScreen fresh = MenuAfter("");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    const pc::TextScreen s = MenuAfter(c.keys);
    EXPECT_EQ(RowText(s, 20, 64, 75), std::string(":") + c.personal);
    EXPECT_EQ(RowText(s, 21, 64, 75), std::string(":") + c.skill);
    EXPECT_EQ(Highlighted(s), c.highlighted);
    // Rows 13 to 16, 20 and 21 are not in the list because the highlight or the status words there
    // can differ from the fresh menu. RowText compares characters only, not colours.
    for (int row : {1, 5, 9, 12, 17, 22, 23, 24, 25}) {
      EXPECT_EQ(RowText(s, row), RowText(fresh, row)) << "no trace of the form on row " << row;
    }
  }
}

TEST(MainMenuTest, AfterTheInfoViewerTheMenuAndItsHelpComeBack) {
  const pc::TextScreen fresh = MenuAfter("");
  // Scrolled to its end, the viewer leaves nothing behind; the menu draws itself again.
  const pc::TextScreen s = MenuAfter(kDown + kUp + kEnter + Repeat(kDown, 5) + kEscape);
  // Comparing through Visible allows blanks to keep a different foreground colour after the
  // viewer, which comparing the raw cells would reject.
  EXPECT_EQ(Visible(s), Visible(fresh));
  EXPECT_EQ(Highlighted(s), 1);
}

TEST(MainMenuTest, ExitReturnsToTheSaveStepWhateverWasFilled) {
  // The first script exits with nothing filled. The second opens and leaves the personal form,
  // which keeps the highlight on entry 2, so two more Downs reach Exit.
  for (const std::string& keys :
       {Repeat(kDown, 3) + kEnter, kDown + kEnter + kEscape + Repeat(kDown, 2) + kEnter}) {
    const pc::TextScreen s = MenuAfter(keys);
    EXPECT_NE(RowText(s, 7).find("What abbreviation do you choose?"), std::string::npos);
  }
}

}  // namespace
