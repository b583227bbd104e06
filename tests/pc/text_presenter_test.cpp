// The text screen in a terminal: glyphs of all 256 bytes, the 16 VGA colours exactly, blink and
// its timing, the cursor, 24 of the rows in a terminal of 24. Checked through a model terminal fed
// the presenter's bytes.
#include "pc/present/terminal/text_presenter.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "pc/text/cp437.h"
#include "tests/pc/terminal_model.h"

namespace {

using pc::Rgb;
using pc_test::TerminalModel;

// With 24-bit colour the tests can compare a cell's final colours with the exact VGA values. Fewer
// colours would leave only a nearest match to compare.
const pc::TerminalCaps kTrueColour{pc::ColourDepth::k24Bit, pc::Charset::kUtf8, ""};

// The VGA text colours by PC colour number (blue 1, green 2, red 4, bright 8).
constexpr std::array<std::uint32_t, 16> kVgaColours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The casts keep only the low byte, so the shifts need no masks: for colour 6, 0xAA5500, the shift
// by 8 gives 0xAA55 and the cast leaves 0x55. The colour must be 0 to 15, as nothing checks the
// index.
Rgb Vga(int colour) {
  const std::uint32_t v = kVgaColours[colour];
  return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v)};
}

pc::TextScreen FreshScreen() {
  pc::TextScreen screen;
  pc::ResetTextScreen(screen);
  return screen;
}

// Cells count from 0, row by row, and take two bytes each, the character before its attribute:
// cell 3 is bytes 6 and 7. The index is not checked.
void SetCell(pc::TextScreen& screen, int cell, std::uint8_t character, std::uint8_t attribute) {
  screen.cells[2 * cell] = character;
  screen.cells[2 * cell + 1] = attribute;
}

// Renders into a fresh model terminal of 80 x 25 and checks it understood every byte.
TerminalModel Show(const pc::TextScreen& screen, bool blink_visible = true) {
  // A presenter that has drawn nothing yet has no earlier frame to leave out, so its bytes must
  // draw the whole screen on the blank model.
  pc::TextPresenter presenter(kTrueColour);
  std::string out;
  presenter.Render(screen, blink_visible, {}, out);
  TerminalModel terminal(pc::kTextColumns, pc::kTextRows);
  terminal.Feed(out);
  // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in a
  // function that returns a terminal.
  EXPECT_EQ(terminal.faults, std::vector<std::string>{});
  return terminal;
}

TEST(TextPresenterTest, AllCp437BytesShowAsTheirGlyphsAndNeverAsControls) {
  pc::TextScreen screen = FreshScreen();
  // Byte n goes into cell n, so the bytes fill three rows of 80 and 16 cells of the fourth. Byte
  // 0xDB, 219, is read back at column 59 of row 2.
  for (int byte = 0; byte < 256; ++byte)
    SetCell(screen, byte, static_cast<std::uint8_t>(byte), 0x07);
  const TerminalModel terminal = Show(screen);  // which fails on any control byte or sequence
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t glyph = terminal.At(byte % pc::kTextColumns, byte / pc::kTextColumns).glyph;
    const bool blank = byte == 0xDB || byte == 0xFF;  // a full block: a blank in its colour
    EXPECT_EQ(glyph, blank ? U' ' : pc::Cp437ToUnicode(static_cast<std::uint8_t>(byte))) << byte;
  }
}

// In CP437, Latin-1 and ASCII every byte goes out as one byte that the terminal shows, never as a
// control: the byte itself or a look-alike in CP437, the letter itself in Latin-1 where it has it.
TEST(TextPresenterTest, EveryByteIsShownInEveryCharacterSet) {
  struct Case {
    pc::Charset charset;
    const char* codeset;
    pc_test::ModelCharset model;
  };
  // The ASCII case is read by a Latin-1 model, which agrees with ASCII below 0x80. The limit of
  // 0x7F checked further down makes sure that nothing above ASCII was sent.
  const Case cases[] = {
      {pc::Charset::kCp437, "", pc_test::ModelCharset::kCp437},
      {pc::Charset::kEightBit, "ISO-8859-1", pc_test::ModelCharset::kLatin1},
      {pc::Charset::kAscii, "", pc_test::ModelCharset::kLatin1},
  };
  pc::TextScreen screen = FreshScreen();
  for (int byte = 0; byte < 256; ++byte)
    SetCell(screen, byte, static_cast<std::uint8_t>(byte), 0x07);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codeset);
    pc::TextPresenter presenter({pc::ColourDepth::k8, c.charset, c.codeset});
    std::string out;
    presenter.Render(screen, true, {}, out);
    TerminalModel terminal(pc::kTextColumns, pc::kTextRows, c.model);
    terminal.Feed(out);
    // The glyph checks below leave out some bytes, such as 0x00 to 0x1F and those from 0x7F up in
    // CP437 and Latin-1. For those, the absence of faults is what this test relies on.
    EXPECT_EQ(terminal.faults, std::vector<std::string>{});
    const auto shown = [&](int byte) {
      return terminal.At(byte % pc::kTextColumns, byte / pc::kTextColumns).glyph;
    };
    // These are the printable ASCII characters, which the three sets share. 0x7F stays out because
    // ASCII has a control there.
    for (int byte = 0x20; byte < 0x7F; ++byte) EXPECT_EQ(shown(byte), char32_t(byte));
    if (c.charset == pc::Charset::kAscii) {
      for (int byte = 0; byte < 256; ++byte) EXPECT_LT(shown(byte), 0x7Fu) << byte;
    }
  }
}

TEST(TextPresenterTest, AttributesShowTheExactVgaColours) {
  pc::TextScreen screen = FreshScreen();
  // Attribute n stands in cell n. Bits 0 to 3 are the letter's colour, bits 4 to 6 the background
  // and bit 7 the blink: 0x9E is colour 14 on colour 1. Show draws the blink's visible phase, so
  // blinking letters are seen too.
  for (int attribute = 0; attribute < 256; ++attribute) {
    SetCell(screen, attribute, 'X', static_cast<std::uint8_t>(attribute));
  }
  const TerminalModel terminal = Show(screen);
  for (int attribute = 0; attribute < 256; ++attribute) {
    SCOPED_TRACE(attribute);
    const pc_test::ModelCell& cell =
        terminal.At(attribute % pc::kTextColumns, attribute / pc::kTextColumns);
    EXPECT_EQ(cell.bg, Vga((attribute >> 4) & 0x07));
    // Only three bits of background count here: 0x91 is blue on blue and blank, while 0x99 is
    // bright blue on blue and keeps its letter. A blank's foreground is not compared, since it
    // cannot be seen.
    if ((attribute & 0x0F) == ((attribute >> 4) & 0x07)) {
      EXPECT_EQ(cell.glyph, U' ') << "a letter in its background's colour is a blank";
    } else {
      EXPECT_EQ(cell.glyph, U'X');
      EXPECT_EQ(cell.fg, Vga(attribute & 0x0F));
    }
  }
}

TEST(TextPresenterTest, BlinkingCellsShowOnlyTheirBackgroundWhileTheBlinkIsOff) {
  pc::TextScreen screen = FreshScreen();
  // The two attributes differ in bit 7 alone, so a difference between the cells can only come from
  // the blink.
  SetCell(screen, 0, 'B', 0x9E);  // blinking yellow on blue
  SetCell(screen, 1, 'N', 0x1E);  // yellow on blue
  for (const bool visible : {true, false}) {
    SCOPED_TRACE(visible);
    const TerminalModel terminal = Show(screen, visible);
    EXPECT_EQ(terminal.At(0, 0).glyph, visible ? U'B' : U' ');
    EXPECT_EQ(terminal.At(0, 0).bg, Vga(1));
    EXPECT_EQ(terminal.At(1, 0).glyph, U'N');
  }

  // Both phases now go through one presenter, so the second Render can leave out what the first
  // has already drawn.
  pc::TextPresenter presenter(kTrueColour);
  std::string out;
  presenter.Render(screen, true, {}, out);
  out.clear();
  presenter.Render(screen, false, {}, out);
  // The background 0;0;170 is VGA blue, 0x0000AA, and the space wipes the letter. No cursor move
  // comes first, so the cursor must already stand on cell 0; the carriage return puts it back
  // there.
  EXPECT_EQ(out, "\x1b[48;2;0;0;170m \r") << "only the blinking cell is redrawn";
}

TEST(TextPresenterTest, ScreenHasBlinkingCellsWhenAnyAttributeHasBit7) {
  pc::TextScreen screen = FreshScreen();
  EXPECT_FALSE(pc::ScreenHasBlinkingCells(screen));
  // The last cell makes the search run to the end, and the space shows that a blinking attribute
  // counts even without a visible letter.
  SetCell(screen, pc::kTextCellCount - 1, ' ', 0x87);
  EXPECT_TRUE(pc::ScreenHasBlinkingCells(screen));
}

TEST(TextPresenterTest, BlinkTogglesEvery16FramesOfTheVgaClock) {
  EXPECT_EQ(pc::kBlinkToggleMicros, 16 * pc::kFrameMicros);
  // 16 frames at 70.086 Hz last about 228291 microseconds. The tolerance of 100 leaves room for a
  // frame time rounded to whole microseconds, which is multiplied by 16.
  EXPECT_NEAR(static_cast<double>(pc::kBlinkToggleMicros), 16e6 / 70.086, 100.0);
  struct Case {
    pc::Micros now;
    bool visible;
    pc::Micros next_toggle;
  };
  constexpr pc::Micros t = pc::kBlinkToggleMicros;
  // Even periods show the cells and odd ones hide them. Each period includes its start but not its
  // end, so at exactly t the phase has changed and the next toggle is 2t, always later than now.
  const Case cases[] = {
      {0, true, t},         {t - 1, true, t},
      {t, false, 2 * t},    {2 * t - 1, false, 2 * t},
      {2 * t, true, 3 * t}, {1001 * t + 5, false, 1002 * t},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pc::BlinkVisible(c.now), c.visible) << c.now;
    EXPECT_EQ(pc::NextBlinkToggleMicros(c.now), c.next_toggle) << c.now;
  }
}

TEST(TextPresenterTest, CursorStandsOnItsCellOrIsHidden) {
  pc::TextScreen screen = FreshScreen();
  // MoveCursor counts from 1 and the model from 0, so column 80, row 25 is read back as 79 and 24.
  pc::MoveCursor(screen, 80, 25);
  TerminalModel terminal = Show(screen);
  EXPECT_TRUE(terminal.cursor_visible);
  EXPECT_EQ(terminal.cursor_shape, 3);
  EXPECT_EQ(terminal.CursorColumn(), 79);
  EXPECT_EQ(terminal.CursorRow(), 24);

  screen.cursor_shape = pc::kCursorHidden;
  EXPECT_FALSE(Show(screen).cursor_visible);
}

// In 24 rows the screen's rows shift up by the view's first row, the cursor with them.
TEST(TextPresenterTest, TwentyFourRowsShowTheViewsRowsAndCursor) {
  pc::TextScreen screen = FreshScreen();
  SetCell(screen, pc::CellIndex(1, 1), 'T', 0x07);
  SetCell(screen, pc::CellIndex(1, 25), 'B', 0x07);
  pc::MoveCursor(screen, 10, 25);
  pc::TextPresenter presenter(kTrueColour);
  std::string out;
  // The view starts at row index 1, so the screen's last row, index 24, lands on terminal row 23
  // and the top row is left out.
  presenter.Render(screen, true, {1, 24}, out);
  TerminalModel terminal(pc::kTextColumns, 24);
  terminal.Feed(out);
  EXPECT_EQ(terminal.faults, std::vector<std::string>{});
  EXPECT_EQ(terminal.At(0, 23).glyph, U'B');
  EXPECT_EQ(terminal.CursorRow(), 23);
  EXPECT_EQ(terminal.CursorColumn(), 9);

  out.clear();
  // The same presenter and terminal go on, so a change of view alone must bring the top row back.
  // The cursor's row, index 24, now lies past the last shown index, 23.
  presenter.Render(screen, true, {0, 24}, out);
  terminal.Feed(out);
  EXPECT_EQ(terminal.At(0, 0).glyph, U'T');
  EXPECT_FALSE(terminal.cursor_visible) << "the cursor's row is not shown";
}

// Frame after frame of changes - bytes, attributes with and without blink, the blink's phase, the
// cursor, which rows a 24-row terminal shows, a terminal whose contents were lost - the terminal
// shows what a fresh presenter draws of that frame whole; a frame like the last sends nothing.
TEST(TextPresenterTest, EachFrameShowsWhatDrawingItWholeShows) {
  for (const int rows : {pc::kTextRows, pc::kLeastTextRows}) {
    SCOPED_TRACE(rows);
    // The fixed seed makes a failing frame come again when the same program is run again.
    std::mt19937 random(1234);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    pc::TextScreen screen = FreshScreen();
    pc::TextPresenter presenter(kTrueColour);
    TerminalModel terminal(pc::kTextColumns, rows);
    bool blink_visible = true;
    for (int frame = 0; frame < 60; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      // The counts run from no change to as many changes as there are cells. Cells are picked at
      // random and may repeat, so even the largest count need not touch every cell.
      const int changes[] = {0, 1, 7, pc::kTextColumns, pc::kTextCellCount};
      for (int n = changes[frame % 5]; n > 0; --n) {
        SetCell(screen, pick(pc::kTextCellCount), static_cast<std::uint8_t>(pick(256)),
                static_cast<std::uint8_t>(pick(256)));
      }
      if (frame % 4 == 3) blink_visible = !blink_visible;
      // In 24 rows the cursor stays within rows 1 to 24. On row 1 it is out of sight whenever the
      // view starts at index 1, which covers the hidden case too.
      if (frame % 6 == 5) pc::MoveCursor(screen, 1 + pick(pc::kTextColumns), 1 + pick(rows));
      if (frame % 9 == 8) {
        screen.cursor_shape =
            screen.cursor_shape == pc::kCursorHidden ? pc::kCursorVisible : pc::kCursorHidden;
      }
      if (frame % 13 == 12) {
        // The two calls belong together: without Invalidate the presenter would go on sending
        // differences from contents the terminal no longer has.
        presenter.Invalidate();
        terminal.Scramble();
      }
      // The first row changes every 7 frames: frames 0 to 6 start at index 0, frames 7 to 13 at
      // index 1.
      const pc::TextView view =
          rows == pc::kTextRows ? pc::TextView{} : pc::TextView{frame / 7 % 2, rows};

      std::string out;
      presenter.Render(screen, blink_visible, view, out);
      terminal.Feed(out);
      EXPECT_EQ(terminal.faults, std::vector<std::string>{});
      std::string whole;
      pc::TextPresenter(kTrueColour).Render(screen, blink_visible, view, whole);
      TerminalModel expected(pc::kTextColumns, rows);
      expected.Feed(whole);
      for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < pc::kTextColumns; ++column) {
          const pc_test::ModelCell& shown = terminal.At(column, row);
          const pc_test::ModelCell& drawn = expected.At(column, row);
          // ASSERT ends the test at the first wrong cell, where EXPECT could report thousands.
          ASSERT_EQ(shown.glyph, drawn.glyph) << column << ", " << row;
          ASSERT_EQ(shown.bg, drawn.bg) << column << ", " << row;
          // A blank shows no foreground, so a colour left over from an earlier frame is allowed
          // there.
          if (drawn.glyph != U' ') {
            ASSERT_EQ(shown.fg, drawn.fg) << column << ", " << row;
          }
        }
      }
      EXPECT_EQ(terminal.cursor_visible, expected.cursor_visible);
      // A hidden cursor may stand in different places in the two terminals, so its position counts
      // only when it is seen.
      if (expected.cursor_visible) {
        EXPECT_EQ(terminal.CursorColumn(), expected.CursorColumn());
        EXPECT_EQ(terminal.CursorRow(), expected.CursorRow());
      }

      out.clear();
      // The arguments must be the same as above. Any output would mean that the presenter's record
      // of the screen or cursor differs from what it just sent.
      presenter.Render(screen, blink_visible, view, out);
      EXPECT_EQ(out, "") << "the same frame again";
    }
  }
}

}  // namespace
