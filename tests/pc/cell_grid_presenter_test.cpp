// The cell grid presenter: what it sends draws the grid (checked through a model terminal), and it
// sends little: changed cells only, the shortest cursor moves, colours only when they change.
#include "pc/text/cell_grid_presenter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/pc/terminal_model.h"

namespace {

using pc::CellGrid;
using pc::CellGridPresenter;
using pc::GridCell;
using pc::GridCursor;
using pc::Rgb;
using pc::TerminalColourCaps;
using pc_test::TerminalModel;

constexpr TerminalColourCaps kTrueColour{true};
constexpr TerminalColourCaps kColours256{false};
constexpr GridCursor kNoCursor{0, 0, false};

constexpr Rgb kGrey{170, 170, 170};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 85, 85};
constexpr Rgb kBlue{0, 0, 170};

GridCell Cell(char32_t glyph, Rgb fg = kGrey, Rgb bg = kBlack) { return GridCell{glyph, fg, bg}; }

bool IsControl(char32_t glyph) {
  return glyph < 0x20 || (glyph >= 0x7F && glyph <= 0x9F) || (glyph >= 0xD800 && glyph <= 0xDFFF);
}
bool IsBlank(char32_t glyph) { return glyph == U' ' || glyph == 0xA0 || IsControl(glyph); }

// What the terminal shows for a colour: itself, or its nearest fixed xterm colour.
Rgb Shown(Rgb colour, TerminalColourCaps caps) {
  return caps.true_colour ? colour : pc::XtermColour(pc::NearestXtermColour(colour));
}

// Checks that the model shows the grid: the glyph (controls as blanks), the background wherever
// the glyph leaves some, the foreground wherever the glyph has some.
void ExpectShows(const TerminalModel& model, const CellGrid& grid, TerminalColourCaps caps) {
  int wrong = 0;
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      const GridCell& want = grid.At(column, row);
      const pc_test::ModelCell& got = model.At(column, row);
      const bool blank = IsBlank(want.glyph);
      bool same = blank ? IsBlank(got.glyph) : got.glyph == want.glyph;
      if (want.glyph != 0x2588) same = same && got.bg == Shown(want.bg, caps);
      if (!blank) same = same && got.fg == Shown(want.fg, caps);
      if (!same && ++wrong <= 5) {
        ADD_FAILURE() << "cell " << column << "," << row << " shows U+" << std::hex
                      << static_cast<unsigned>(got.glyph) << " instead of U+"
                      << static_cast<unsigned>(want.glyph);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

std::string Render(CellGridPresenter& presenter, const CellGrid& grid,
                   GridCursor cursor = kNoCursor) {
  std::string out;
  presenter.Render(grid, cursor, out);
  return out;
}

// Random frames of every density, glyphs including controls and blocks, colours from a small set
// (so they repeat) or from anywhere, the cursor anywhere or hidden, now and then a lost screen.
TEST(CellGridPresenterTest, EveryFrameDrawsTheGridOnTheTerminal) {
  struct Case {
    const char* name;
    int columns;
    int rows;
    int extra_terminal_columns;  // 0: the terminal is as wide as the grid and wraps at its edge
    TerminalColourCaps caps;
    bool any_colour;
  };
  const Case cases[] = {
      {"text screen, true colour", 80, 25, 0, kTrueColour, false},
      {"text screen, 256 colours, wider terminal", 80, 25, 9, kColours256, false},
      {"half-block page, any colour", 160, 50, 0, kTrueColour, true},
      {"half-block page, 256 colours", 160, 50, 3, kColours256, true},
      {"small grid", 7, 3, 0, kTrueColour, false},
      {"one cell", 1, 1, 0, kColours256, false},
  };
  const char32_t glyphs[] = {U'a',   U'Z', U' ', 0xA0, 0x2588, 0x2580, 0x2584,  0x2554,
                             0x263A, 0x01, 0x1B, 0x7F, 0x9B,   0xD800, 0x10348, U'~'};
  const Rgb colours[] = {kBlack, kGrey, kRed, kBlue, {85, 85, 85}, {255, 255, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(1234);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto colour = [&] {
      if (c.any_colour) {
        const auto v = random();
        return Rgb{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                   static_cast<std::uint8_t>(v >> 16)};
      }
      return colours[pick(std::size(colours))];
    };
    CellGridPresenter presenter(c.caps);
    TerminalModel terminal(c.columns + c.extra_terminal_columns, c.rows);
    CellGrid grid(c.columns, c.rows);
    const int cell_count = c.columns * c.rows;
    for (int frame = 0; frame < 40; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      const int density[] = {cell_count, cell_count / 3 + 1, cell_count / 20 + 1, 1, 0};
      for (int n = density[frame % 5]; n > 0; --n) {
        grid.cells[pick(cell_count)] =
            GridCell{glyphs[pick(std::size(glyphs))], colour(), colour()};
      }
      if (frame % 17 == 16) {
        presenter.Invalidate();
        terminal.Scramble();
      }
      const GridCursor cursor{pick(c.columns), pick(c.rows), frame % 3 != 0};
      terminal.Feed(Render(presenter, grid, cursor));
      EXPECT_EQ(terminal.faults, std::vector<std::string>{});
      terminal.faults.clear();
      ExpectShows(terminal, grid, c.caps);
      EXPECT_FALSE(terminal.synchronized);
      EXPECT_EQ(terminal.cursor_visible, cursor.visible);
      if (cursor.visible) {
        EXPECT_EQ(terminal.CursorColumn(), cursor.column);
        EXPECT_EQ(terminal.CursorRow(), cursor.row);
        EXPECT_EQ(terminal.cursor_shape, 3);
      }
    }
  }
}

// A 10 x 3 frame of grey 'a' on black, its last row blank, drawn once; then one change, and the
// exact bytes that change sends.
TEST(CellGridPresenterTest, ChangesSendTheFewestBytes) {
  struct Case {
    const char* name;
    void (*change)(CellGrid&);
    const char* expected;
  };
  const Case cases[] = {
      {"nothing changed", [](CellGrid&) {}, ""},
      {"one cell moves once and sends its glyph", [](CellGrid& g) { g.At(4, 1) = Cell(U'b'); },
       "\x1b[2;5Hb"},
      {"adjacent cells need no move between them",
       [](CellGrid& g) {
         g.At(2, 1) = Cell(U'b'), g.At(3, 1) = Cell(U'c'), g.At(4, 1) = Cell(U'd');
       },
       "\x1b[2;3Hbcd"},
      {"a run in a new colour sends one SGR",
       [](CellGrid& g) {
         for (int x = 2; x < 5; ++x) g.At(x, 1) = Cell(U'a', kRed);
       },
       "\x1b[2;3H\x1b[38;2;255;85;85maaa"},
      {"a new background alone", [](CellGrid& g) { g.At(0, 0) = Cell(U'a', kGrey, kBlue); },
       "\x1b[H\x1b[48;2;0;0;170ma"},
      {"both colours in one SGR", [](CellGrid& g) { g.At(0, 1) = Cell(U'a', kRed, kBlue); },
       "\x1b[2H\x1b[38;2;255;85;85;48;2;0;0;170ma"},
      {"a cell in the old colours after a new one",
       [](CellGrid& g) { g.At(0, 1) = Cell(U'x', kRed), g.At(1, 1) = Cell(U'y'); },
       "\x1b[2H\x1b[38;2;255;85;85mx\x1b[38;2;170;170;170my"},
      {"a short unchanged gap is re-sent rather than jumped",
       [](CellGrid& g) { g.At(2, 1) = Cell(U'b'), g.At(4, 1) = Cell(U'b'); }, "\x1b[2;3Hbab"},
      {"a long unchanged gap is jumped",
       [](CellGrid& g) { g.At(1, 1) = Cell(U'b'), g.At(8, 1) = Cell(U'b'); }, "\x1b[2;2Hb\x1b[6Cb"},
      {"a gap in other colours is jumped",
       [](CellGrid& g) { g.At(1, 1) = Cell(U'b', kRed), g.At(3, 1) = Cell(U'b', kRed); },
       "\x1b[2;2H\x1b[38;2;255;85;85mb\x1b[Cb"},
      {"straight down is one short move",
       [](CellGrid& g) { g.At(2, 0) = Cell(U'b'), g.At(3, 1) = Cell(U'c'); }, "\x1b[1;3Hb\x1b[Bc"},
      {"far moves are absolute",
       [](CellGrid& g) {
         g.At(8, 0) = Cell(U'b'), g.At(7, 1) = Cell(U'c'), g.At(1, 1) = Cell(U'd');
       },
       "\x1b[1;9Hb\x1b[2;2Hd\x1b[5Cc"},
      {"a blank needs no foreground", [](CellGrid& g) { g.At(3, 1) = Cell(U' ', kRed); },
       "\x1b[2;4H "},
      {"a blank whose foreground alone changes is not sent",
       [](CellGrid& g) { g.At(3, 2) = Cell(U' ', kRed); }, ""},
      {"a full block needs no background",
       [](CellGrid& g) { g.At(3, 1) = Cell(0x2588, kGrey, kBlue); }, "\x1b[2;4H\xe2\x96\x88"},
      {"escape is sent as a blank", [](CellGrid& g) { g.At(3, 1) = Cell(0x1B); }, "\x1b[2;4H "},
      {"a C1 control is sent as a blank", [](CellGrid& g) { g.At(3, 1) = Cell(0x9B); },
       "\x1b[2;4H "},
      {"a control that replaces a blank sends nothing",
       [](CellGrid& g) { g.At(3, 2) = Cell(0x07); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CellGrid grid(10, 3, Cell(U'a'));
    for (int x = 0; x < 10; ++x) grid.At(x, 2) = Cell(U' ');
    CellGridPresenter presenter(kTrueColour);
    Render(presenter, grid);
    c.change(grid);
    EXPECT_EQ(Render(presenter, grid), c.expected);
  }
}

TEST(CellGridPresenterTest, CursorIsPlacedShownAndHiddenOnlyWhenItChanges) {
  CellGrid grid(10, 3, GridCell{U'a', kGrey, kBlack});
  CellGridPresenter presenter(kTrueColour);
  Render(presenter, grid);

  EXPECT_EQ(Render(presenter, grid, {4, 1, true}), "\x1b[2;5H\x1b[3 q\x1b[?25h");
  EXPECT_EQ(Render(presenter, grid, {4, 1, true}), "");
  grid.At(4, 1).glyph = U'x';  // typed at the cursor, which moves on
  EXPECT_EQ(Render(presenter, grid, {5, 1, true}), "x");
  grid.At(8, 1).glyph = U'y';  // reached by re-sending three cells, then back to the cursor
  EXPECT_EQ(Render(presenter, grid, {5, 1, true}), "aaay\x1b[4D");
  EXPECT_EQ(Render(presenter, grid, {5, 1, false}), "\x1b[?25l");
  EXPECT_EQ(Render(presenter, grid, {0, 2, false}), "");
  EXPECT_EQ(Render(presenter, grid, {0, 2, true}), "\x1b[3H\x1b[?25h");
  presenter.Invalidate();
  const std::string redraw = Render(presenter, grid, {0, 2, true});
  EXPECT_TRUE(redraw.ends_with("\r\x1b[3 q\x1b[?25h\x1b[?2026l")) << redraw;
}

TEST(CellGridPresenterTest, FramesChangingMoreThanAThirdAreSynchronized) {
  struct Case {
    int changed_cells;
    bool synchronized;
  };
  const Case cases[] = {{1, false}, {10, false}, {11, true}, {30, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.changed_cells);
    CellGrid grid(10, 3, GridCell{U'a', kGrey, kBlack});
    CellGridPresenter presenter(kTrueColour);
    const std::string first = Render(presenter, grid);
    EXPECT_TRUE(first.starts_with("\x1b[?2026h") && first.ends_with("\x1b[?2026l"));
    for (int i = 0; i < c.changed_cells; ++i) grid.cells[i].glyph = U'b';
    const std::string out = Render(presenter, grid);
    EXPECT_EQ(out.starts_with("\x1b[?2026h"), c.synchronized) << out;
    EXPECT_EQ(out.ends_with("\x1b[?2026l"), c.synchronized) << out;
  }
}

TEST(CellGridPresenterTest, InvalidateAndNewSizesRedrawEverything) {
  CellGrid grid(10, 3, GridCell{U'a', kGrey, kBlack});
  CellGridPresenter presenter(kColours256);
  TerminalModel terminal(12, 4);
  terminal.Feed(Render(presenter, grid));
  presenter.Invalidate();
  terminal.Scramble();
  terminal.Feed(Render(presenter, grid));
  ExpectShows(terminal, grid, kColours256);

  const CellGrid smaller(6, 2, GridCell{U'b', kRed, kBlue});
  terminal.Feed(Render(presenter, smaller));
  ExpectShows(terminal, smaller, kColours256);
  EXPECT_EQ(terminal.faults, std::vector<std::string>{});
}

TEST(CellGridPresenterTest, ColoursWithout24BitAreTheNearestFixedXtermColours) {
  CellGrid grid(2, 1, GridCell{U'a', {170, 85, 0}, {85, 85, 85}});
  grid.At(1, 0) = GridCell{U'a', {175, 95, 0}, {88, 88, 88}};  // the same two xterm colours
  CellGridPresenter presenter(kColours256);
  EXPECT_EQ(Render(presenter, grid),
            "\x1b[?2026h\x1b[H\x1b[38;5;130;48;5;240maa\x1b[?25l\x1b[?2026l");
}

TEST(CellGridPresenterTest, RestoreStringLeavesTheTerminalUsable) {
  EXPECT_EQ(pc::TerminalRestoreString(), "\x1b[?2026l\x1b[0m\x1b[0 q\x1b[?25h");
}

}  // namespace
