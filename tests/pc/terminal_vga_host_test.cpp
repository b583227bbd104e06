// The VGA page on a slow terminal: the program's clock never waits for it, the frames it cannot
// take are dropped but never half of one, the newest page goes out the moment the terminal has
// taken the last frame, and what is left of a frame when the screen is cleared is dropped.
#include "pc/host/terminal/terminal_vga_host.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/present/terminal/half_block_picture.h"
#include "pc/text/cp437.h"
#include "pc/text/text_screen.h"
#include "tests/pc/fake_terminal.h"
#include "tests/pc/terminal_model.h"

namespace {

using host_test::FakeTerminal;

constexpr pc::Micros kFrame = 14'268;  // the retrace's period, near enough
constexpr pc::TerminalSize kSize{80, 25};
constexpr int kFrames = 70;
const pc::TerminalCaps kTrueColour{pc::ColourDepth::k24Bit, pc::Charset::kUtf8, {}};

// Page k: the top half in colour 1, which changes at every page, the bottom half in colour 2,
// which changes at every fourth; so a frame sends part of the picture, and a difference taken
// against a frame the terminal never got whole would leave stale cells.
void ShowPage(pc::VgaState& vga, int k) {
  for (int i = 0; i < pc::kVgaPageBytes; ++i) vga.frame[i] = i < pc::kVgaPageBytes / 2 ? 1 : 2;
  vga.dac[3] = static_cast<std::uint8_t>(k % 64);
  vga.dac[4] = static_cast<std::uint8_t>(k / 64);
  vga.dac[8] = static_cast<std::uint8_t>(63 - k / 4);
}

// Presents the pages one a frame, as the machine does at the retrace, and waits for the next.
void Animate(pc::TerminalVgaHost& host, FakeTerminal& terminal, pc::VgaState& vga) {
  for (int k = 0; k < kFrames; ++k) {
    ShowPage(vga, k);
    host.PresentVga(vga);
    if (k == 0) terminal.ClearWritten();  // the screen's set-up, before the first frame
    host.WaitInput((k + 1) * kFrame, pc::KeyWait::kPause);
  }
}

// True when the terminal shows the cell as it looks: its glyph and colours, or - for a blank, a
// full block or a half block of one colour, which go out as blanks - the one colour it shows.
bool Shows(const pc_test::ModelCell& shown, const pc::GridCell& cell) {
  constexpr std::uint8_t kFullBlock = 0xDB;
  if (cell.character == ' ') return shown.bg == cell.bg;
  if (cell.character == kFullBlock || cell.fg == cell.bg) return shown.bg == cell.fg;
  return shown.glyph == pc::Cp437ToUnicode(cell.character) && shown.bg == cell.bg &&
         shown.fg == cell.fg;
}

// The page whose picture the terminal shows, from first on; -1 when it shows none of them.
int PageShown(const pc_test::TerminalModel& model, int first) {
  pc::HalfBlockPicture picture;
  picture.Resize(kSize.columns, kSize.rows);
  pc::VgaState vga{};
  for (int k = first; k < kFrames; ++k) {
    ShowPage(vga, k);
    const pc::CellGrid& grid = picture.Render(vga);
    bool all = true;
    for (int row = 0; row < grid.rows && all; ++row) {
      for (int column = 0; column < grid.columns && all; ++column) {
        all = Shows(model.At(column, row), grid.At(column, row));
      }
    }
    if (all) return k;
  }
  return -1;
}

TEST(TerminalVgaHostTest, ASlowTerminalGetsWholeFramesTheNewestAsSoonAsItHasTakenTheLast) {
  FakeTerminal terminal(kSize);
  terminal.TakeAt(20'000);
  pc::TerminalVgaHost host(terminal, kTrueColour);
  pc::VgaState vga{};
  Animate(host, terminal, vga);
  EXPECT_EQ(host.NowMicros(), kFrames * kFrame) << "the program's clock never waited";
  host.WaitInput(host.NowMicros() + 10'000'000, pc::KeyWait::kPause);

  const auto& sends = terminal.Sends();
  ASSERT_GT(sends.size(), 2u);
  EXPECT_LT(sends.size(), static_cast<std::size_t>(kFrames)) << "frames it could not take";
  std::string frames;
  for (std::size_t i = 0; i < sends.size(); ++i) {
    frames += sends[i].bytes;
    EXPECT_EQ(sends[i].idle, 0) << "frame " << i << " was sent the moment the terminal drained";
  }
  EXPECT_EQ(terminal.Written(), frames) << "every frame went out whole, in order";

  pc_test::TerminalModel model(kSize.columns, kSize.rows);
  int page = -1;
  for (std::size_t i = 0; i < sends.size(); ++i) {
    model.Feed(sends[i].bytes);
    const int shown = PageShown(model, page + 1);
    ASSERT_NE(shown, -1) << "after frame " << i << " the terminal shows no page whole";
    page = shown;
  }
  EXPECT_EQ(page, kFrames - 1) << "the newest page is the last one sent";
  EXPECT_TRUE(model.faults.empty()) << model.faults.front();
  EXPECT_FALSE(model.synchronized);
}

// Clearing the screen makes what the terminal has not taken of a frame useless: it is dropped,
// so the program goes on at once, and the cut is mended before the next bytes.
TEST(TerminalVgaHostTest, WhatIsLeftOfAFrameWhenTheScreenIsClearedIsDropped) {
  struct Case {
    const char* clearing;
    bool resize;  // otherwise the switch to text mode
  };
  for (const Case& c : {Case{"text mode", false}, Case{"a resize", true}}) {
    FakeTerminal terminal(kSize);
    terminal.TakeAt(10'000);  // the first frame takes over half a second
    if (c.resize) terminal.ResizeAt(2 * kFrame, {100, 30});
    pc::TerminalVgaHost host(terminal, kTrueColour);
    pc::VgaState vga{};
    ShowPage(vga, 0);
    host.PresentVga(vga);
    terminal.ClearWritten();
    host.WaitInput(3 * kFrame, pc::KeyWait::kPause);
    if (!c.resize) {
      host.PresentText(pc::TextScreen{});
      host.WriteStandardOutput("bye\r\n");
    }
    EXPECT_LT(host.NowMicros(), 5 * kFrame) << c.clearing << ": the program did not wait";

    const std::string first = terminal.Sends().front().bytes;
    const std::string& written = terminal.Written();
    const std::size_t cut = written.find("\x1b[?2026l");  // the synchronized update ended
    ASSERT_NE(cut, std::string::npos) << c.clearing;
    EXPECT_GT(cut, 0u) << c.clearing;
    EXPECT_LT(cut, first.size() / 2) << c.clearing << ": most of the frame was dropped";
    EXPECT_EQ(written.substr(0, cut), first.substr(0, cut)) << c.clearing;
    EXPECT_LT(cut, written.find("\x1b[2J")) << c.clearing << ": mended before the clear";
  }
}

}  // namespace
