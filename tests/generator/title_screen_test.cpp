// The title screen in whole runs: the prompt, the band's rotation, the wipe and the one key read.
#include "generator/app/title_screen.h"

#include <gtest/gtest.h>

#include "generator/screens/stored_screens.h"
#include "generator/screens/uncrunch_screen.h"
#include "tests/generator/generator_run.h"
#include "tests/support/scripted_run.h"

namespace {

using generator_run::RunGenerator;
using test_support::AttributeAt;
using test_support::RowText;

constexpr pc::Micros kMs = 1000;
constexpr pc::Micros kPassMicros = 13 * kMs;  // 12 + 1 pauses of 1 ms at divisor 6
constexpr pc::Micros kWipeMicros = 80 * 5 * kMs;

// The title's picture as stored, decoded over a cleared screen.
pc::TextScreen StoredTitle() {
  pc::TextScreen screen{};
  pc::ResetTextScreen(screen);
  UncrunchScreen(TitleScreen, screen.cells, 0, static_cast<std::uint16_t>(TitleScreen.size()));
  return screen;
}

// The band's characters after passes rotations: columns 2 to 78 turn right by one per pass and
// column 79 repeats column 2; columns 1 and 80 stay.
std::string RotatedBandRow(const pc::TextScreen& stored, int row, int passes) {
  const std::string original = RowText(stored, row);
  std::string rotated = original;
  for (int column = 2; column <= 78; ++column) {
    const int from = 2 + ((column - 2 - passes) % 77 + 77) % 77;
    rotated[column - 1] = original[from - 1];
  }
  rotated[78] = rotated[1];
  return rotated;
}

// A run whose title key arrives during pass number passes, stopped at the wipe's last pause (or
// at a given number of wipe steps).
generator_run::Run RunTitle(int passes, int wipe_steps = 80) {
  pc::ScriptedHost host;
  host.Type("2").Type("x");
  const pc::Micros key_at = (passes - 1) * kPassMicros + kMs / 2;
  host.TypeAt(key_at, " ");
  host.LimitTime(passes * kPassMicros + wipe_steps * 5 * kMs - kMs / 2);
  return RunGenerator(host);
}

TEST(TitleScreenTest, PromptStandsOnRow23InItsColours) {
  pc::ScriptedHost host;
  host.Type("2").Type("x").LimitTime(100 * kMs);
  const generator_run::Run run = RunGenerator(host);
  ASSERT_FALSE(run.ended);
  EXPECT_EQ(RowText(run.screen, 23),
            std::string(25, ' ') + "- Press a key to Continue -" + std::string(28, ' '));
  const std::string colours = "FFFC4444444444444444444CFFF";
  for (int i = 0; i < 27; ++i) {
    const int expected = std::stoi(colours.substr(i, 1), nullptr, 16);
    EXPECT_EQ(AttributeAt(run.screen, 26 + i, 23), expected) << "column " << 26 + i;
  }
  EXPECT_EQ(run.screen.attribute, 0x0F) << "the prompt leaves white on black";
}

TEST(TitleScreenTest, EachPassRotatesTheBandByOneColumnWithAPeriodOf77) {
  const pc::TextScreen stored = StoredTitle();
  for (int passes : {1, 2, 40, 77, 78}) {
    SCOPED_TRACE(passes);
    const generator_run::Run run = RunTitle(passes);
    ASSERT_FALSE(run.ended);
    for (int row = 4; row <= 11; ++row) {
      EXPECT_EQ(RowText(run.screen, row), RotatedBandRow(stored, row, passes)) << row;
    }
    for (int row : {1, 2, 3, 12, 16, 20}) EXPECT_EQ(RowText(run.screen, row), RowText(stored, row));
  }
  const generator_run::Run after_77 = RunTitle(78);
  const generator_run::Run after_1 = RunTitle(1);
  for (int row = 4; row <= 11; ++row) {
    EXPECT_EQ(RowText(after_77.screen, row), RowText(after_1.screen, row)) << "77 passes later";
  }
}

TEST(TitleScreenTest, WipeDarkensTheUpperPartFromTheRightAndTheLowerFromTheLeft) {
  const generator_run::Run half = RunTitle(3, 40);
  ASSERT_FALSE(half.ended);
  for (int row : {2, 3}) {
    EXPECT_NE(AttributeAt(half.screen, 40, row), 0) << row;
    for (int column = 41; column <= 80; ++column)
      EXPECT_EQ(AttributeAt(half.screen, column, row), 0);
  }
  for (int row : {22, 24, 25}) {
    EXPECT_NE(AttributeAt(half.screen, 1, row), 0) << "column 1 goes black at the last step";
    for (int column = 2; column <= 41; ++column)
      EXPECT_EQ(AttributeAt(half.screen, column, row), 0);
    EXPECT_NE(AttributeAt(half.screen, 42, row), 0) << row;
  }

  const generator_run::Run done = RunTitle(3);
  ASSERT_FALSE(done.ended);
  EXPECT_EQ(RowText(done.screen, 23, 26, 52), "- Press a key to Continue -") << "characters stay";
  for (int cell = pc::kTextColumns; cell < pc::kTextCellCount; ++cell) {
    ASSERT_EQ(pc::CellAttribute(done.screen, cell), 0) << "cell " << cell;
  }
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(AttributeAt(done.screen, column, 1), 0x0B) << "row 1 keeps the clear's colour";
  }
}

TEST(TitleScreenTest, KeyWaitingAtTheStartMakesOnePassAndTheWipeTakesItsTime) {
  // The extended key at the load prompt: its 0 is read there, its scan code by the title.
  pc::ScriptedHost host;
  host.Type("2").TypeExtended(80).LimitTime(kPassMicros + kWipeMicros - kMs / 2);
  const generator_run::Run run = RunGenerator(host);
  ASSERT_FALSE(run.ended);
  const pc::TextScreen stored = StoredTitle();
  for (int row = 4; row <= 11; ++row)
    EXPECT_EQ(RowText(run.screen, row), RotatedBandRow(stored, row, 1));
  EXPECT_EQ(AttributeAt(run.screen, 1, 25), 0) << "the wipe is complete";

  pc::ScriptedHost menu_host;
  menu_host.Type("2").TypeExtended(80);
  const generator_run::Run menu = RunGenerator(menu_host);
  EXPECT_EQ(menu.ended_at, kPassMicros + kWipeMicros) << "then the menu waits without pausing";
}

TEST(TitleScreenTest, ReadsOnlyTheZeroOfAnExtendedKeyAndLeavesItsScanCodeToTheMenu) {
  // A scan code of 13 is what the menu takes for Enter: it opens the info viewer on its own.
  pc::ScriptedHost host;
  host.Type("2").Type("x").Type(std::string("\0\r", 2));
  const generator_run::Run run = RunGenerator(host);
  EXPECT_NE(RowText(run.screen, 23).find("[ESC] EXIT"), std::string::npos);
}

}  // namespace
