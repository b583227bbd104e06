// The cell grid presenter: what it sends draws the grid (checked through a model terminal) at
// every colour depth and in every character set, and it sends little: changed cells only, the
// shortest cursor moves, colours only when they change, slid rows moved by the terminal.
#include "pc/present/terminal/cell_grid_presenter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "pc/present/terminal/nearest_colour.h"
#include "pc/text/text_palette.h"
#include "tests/pc/terminal_model.h"

namespace {

using pc::CellGrid;
using pc::CellGridPresenter;
using pc::Charset;
using pc::ColourDepth;
using pc::GridCell;
using pc::GridCursor;
using pc::Rgb;
using pc::TerminalCaps;
using pc_test::ModelCharset;
using pc_test::TerminalModel;

const TerminalCaps kTrueColour{ColourDepth::k24Bit, Charset::kUtf8, ""};
const TerminalCaps kColours256{ColourDepth::k256, Charset::kUtf8, ""};
const TerminalCaps kTrueColourShifting{ColourDepth::k24Bit, Charset::kUtf8, "", true};
constexpr GridCursor kNoCursor{0, 0, false};

constexpr Rgb kGrey{170, 170, 170};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 85, 85};
constexpr Rgb kBlue{0, 0, 170};

GridCell Cell(std::uint8_t character, Rgb fg = kGrey, Rgb bg = kBlack) {
  return GridCell{character, fg, bg};
}

// What the terminal shows for a colour at a depth, found by the palettes' own search.
Rgb ShownColour(Rgb colour, ColourDepth depth, bool background) {
  static const pc::NearestColour xterm(pc::XtermFixedColours());
  static const pc::NearestColour sixteen(pc::kTextPalette);
  switch (depth) {
    case ColourDepth::k24Bit: return colour;
    case ColourDepth::k256: return pc::XtermColour(16 + xterm.Search(colour));
    case ColourDepth::k8:
      if (background) return pc::kTextPalette[sixteen.Search(colour) & 7];
      [[fallthrough]];
    default: return pc::kTextPalette[sixteen.Search(colour)];
  }
}

// The glyph the model should show for a cell's byte.
char32_t ShownGlyph(std::uint8_t character, Charset charset) {
  if (pc::IsBlankCharacter(character)) return U' ';
  if (charset == Charset::kCp437) return pc::Cp437ToUnicode(pc::Cp437Shown(character));
  return pc::Cp437ToUnicode(character);
}

ModelCharset ModelFor(Charset charset) {
  return charset == Charset::kCp437 ? ModelCharset::kCp437 : ModelCharset::kUtf8;
}

// Checks that the model shows the grid in colour: a blank (or a glyph whose colours come out
// alike, or a full block that can be one) shows its colour; any other glyph, its colours.
void ExpectShows(const TerminalModel& model, const CellGrid& grid, const TerminalCaps& caps) {
  int wrong = 0;
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      const GridCell& want = grid.At(column, row);
      const pc_test::ModelCell& got = model.At(column, row);
      const Rgb fg = ShownColour(want.fg, caps.colours, false);
      const Rgb bg = ShownColour(want.bg, caps.colours, true);
      const Rgb fg_as_bg = ShownColour(want.fg, caps.colours, true);
      bool same;
      if (pc::IsBlankCharacter(want.character)) {
        same = got.glyph == U' ' && got.bg == bg;
      } else if (want.character == pc::kFullBlock) {
        same = fg_as_bg == fg ? got.glyph == U' ' && got.bg == fg
                              : got.glyph == U'\u2588' && got.fg == fg;
      } else if (fg == bg) {
        same = got.glyph == U' ' && got.bg == bg;
      } else {
        same = got.glyph == ShownGlyph(want.character, caps.charset) && got.fg == fg &&
               got.bg == bg;
      }
      if (!same && ++wrong <= 5) {
        ADD_FAILURE() << "cell " << column << "," << row << " shows U+" << std::hex
                      << static_cast<unsigned>(got.glyph) << " for byte "
                      << static_cast<unsigned>(want.character);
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

// Random frames of every density, every byte (controls and blocks among them), colours from a
// small set (so they repeat) or from anywhere, spans of rows slid sideways as the animations do,
// the cursor anywhere or hidden, now and then a lost screen; at each colour depth and in UTF-8 and
// CP437, with spans of edge glyphs sent whole or not, with and without ICH and DCH. A terminal
// wider than the grid keeps what it shows beyond it.
TEST(CellGridPresenterTest, EveryFrameDrawsTheGridOnTheTerminal) {
  struct Case {
    const char* name;
    int columns;
    int rows;
    int extra_terminal_columns;  // 0: the terminal is as wide as the grid and wraps at its edge
    TerminalCaps caps;
    bool any_colour;
    pc::EdgeGlyphs edge_glyphs;
  };
  using enum pc::EdgeGlyphs;
  const TerminalCaps colours_256_shifting{ColourDepth::k256, Charset::kUtf8, "", true};
  const Case cases[] = {
      {"text screen, true colour", 80, 25, 0, kTrueColour, false, kSpansWhole},
      {"text screen, 256 colours, wider terminal", 80, 25, 9, kColours256, false, kSpansWhole},
      {"text screen, shifting rows", 80, 25, 0, kTrueColourShifting, false, kSpansWhole},
      {"text screen, shifting rows, wider terminal", 80, 25, 9, colours_256_shifting, false,
       kSpansWhole},
      {"half-block page, shifting rows", 60, 20, 4, kTrueColourShifting, true, kChangedCellsOnly},
      {"text screen, 16 colours", 80, 25, 0, {ColourDepth::k16, Charset::kUtf8, ""}, false,
       kChangedCellsOnly},
      {"text screen, CP437 and 8 colours", 80, 25, 0, {ColourDepth::k8, Charset::kCp437, ""},
       false, kSpansWhole},
      {"half-block page, any colour", 160, 50, 0, kTrueColour, true, kChangedCellsOnly},
      {"half-block page, 256 colours", 160, 50, 3, kColours256, true, kChangedCellsOnly},
      {"half-block page, 8 colours", 100, 30, 0, {ColourDepth::k8, Charset::kUtf8, ""}, true,
       kChangedCellsOnly},
      {"small grid", 7, 3, 0, kTrueColourShifting, false, kSpansWhole},
      {"one cell", 1, 1, 0, kColours256, false, kChangedCellsOnly},
  };
  const Rgb colours[] = {kBlack, kGrey, kRed, kBlue, {85, 85, 85}, {255, 255, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(1234);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto colour = [&] {
      if (c.any_colour) {  // any DAC colour: six bits a component, spread to eight
        const auto spread = [](unsigned v) { return static_cast<std::uint8_t>(v << 2 | v >> 4); };
        const auto v = random();
        return Rgb{spread(v & 63), spread((v >> 6) & 63), spread((v >> 12) & 63)};
      }
      return colours[pick(std::size(colours))];
    };
    const auto character = [&] {
      const int choice = pick(4);
      if (choice == 0) return static_cast<std::uint8_t>(pick(256));
      if (choice == 1) return static_cast<std::uint8_t>(0xB0 + pick(0x30));  // blocks, lines
      return static_cast<std::uint8_t>("a Z~\x01\x1b\x07\x7f\xff"[pick(10)]);
    };
    CellGridPresenter presenter(c.caps, c.edge_glyphs);
    TerminalModel terminal(c.columns + c.extra_terminal_columns, c.rows, ModelFor(c.caps.charset));
    CellGrid grid(c.columns, c.rows);
    const int cell_count = c.columns * c.rows;
    for (int frame = 0; frame < 40; ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      const int density[] = {cell_count, cell_count / 3 + 1, cell_count / 20 + 1, 1, 0};
      for (int n = density[frame % 5]; n > 0; --n) {
        grid.cells[pick(cell_count)] = GridCell{character(), colour(), colour()};
      }
      for (int slid_rows = frame % 3 == 1 ? pick(c.rows) + 1 : 0; slid_rows > 0; --slid_rows) {
        const int row = pick(c.rows);
        const int first = pick(c.columns);
        const int last = first + pick(c.columns - first);
        const int by = pick(7) - 3;
        auto cells = grid.cells.begin() + row * c.columns;
        if (by < 0 && last + by >= first) {
          std::copy(cells + first - by, cells + last + 1, cells + first);
        } else if (by > 0 && first + by <= last) {
          std::copy_backward(cells + first, cells + last + 1 - by, cells + last + 1);
        }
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
      for (int row = 0; row < c.rows; ++row) {
        for (int column = c.columns; column < c.columns + c.extra_terminal_columns; ++column) {
          const char32_t beyond = terminal.At(column, row).glyph;
          EXPECT_TRUE(beyond == U'?' || beyond == U'#') << "beyond the grid at " << column;
        }
      }
      EXPECT_FALSE(terminal.synchronized);
      EXPECT_EQ(terminal.cursor_visible, cursor.visible);
      if (cursor.visible) {
        EXPECT_EQ(terminal.CursorColumn(), cursor.column);
        EXPECT_EQ(terminal.CursorRow(), cursor.row);
      }
    }
    if (c.caps.shifts_cells && c.columns >= 40) {  // on a small grid no shift pays
      EXPECT_TRUE(terminal.sequences.contains("P") && terminal.sequences.contains("@")) << c.name;
    }
    if (c.caps.charset == Charset::kCp437) {
      for (int parameter : terminal.sgr_parameters) {
        const bool known = parameter <= 1 || parameter == 5 || parameter == 7 ||
                           (parameter >= 30 && parameter <= 37) ||
                           (parameter >= 40 && parameter <= 47);
        EXPECT_TRUE(known) << "SGR " << parameter;
      }
      const std::set<std::string> known = {"A", "B", "C", "D", "H", "?25h", "?25l"};
      for (const std::string& sequence : terminal.sequences) {
        EXPECT_TRUE(known.contains(sequence)) << sequence;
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
      {"one cell moves once and sends its glyph", [](CellGrid& g) { g.At(4, 1) = Cell('b'); },
       "\x1b[2;5Hb"},
      {"adjacent cells need no move between them",
       [](CellGrid& g) { g.At(2, 1) = Cell('b'), g.At(3, 1) = Cell('c'), g.At(4, 1) = Cell('d'); },
       "\x1b[2;3Hbcd"},
      {"a run in a new colour sends one SGR",
       [](CellGrid& g) {
         for (int x = 2; x < 5; ++x) g.At(x, 1) = Cell('a', kRed);
       },
       "\x1b[2;3H\x1b[38;2;255;85;85maaa"},
      {"a new background alone", [](CellGrid& g) { g.At(0, 0) = Cell('a', kGrey, kBlue); },
       "\x1b[H\x1b[48;2;0;0;170ma"},
      {"both colours in one SGR", [](CellGrid& g) { g.At(0, 1) = Cell('a', kRed, kBlue); },
       "\x1b[2H\x1b[38;2;255;85;85;48;2;0;0;170ma"},
      {"a cell in the old colours after a new one",
       [](CellGrid& g) { g.At(0, 1) = Cell('x', kRed), g.At(1, 1) = Cell('y'); },
       "\x1b[2H\x1b[38;2;255;85;85mx\x1b[38;2;170;170;170my"},
      {"a short unchanged gap is re-sent rather than jumped",
       [](CellGrid& g) { g.At(2, 1) = Cell('b'), g.At(4, 1) = Cell('b'); }, "\x1b[2;3Hbab"},
      {"a long unchanged gap is jumped",
       [](CellGrid& g) { g.At(1, 1) = Cell('b'), g.At(8, 1) = Cell('b'); }, "\x1b[2;2Hb\x1b[6Cb"},
      {"a gap in other colours is jumped",
       [](CellGrid& g) { g.At(1, 1) = Cell('b', kRed), g.At(3, 1) = Cell('b', kRed); },
       "\x1b[2;2H\x1b[38;2;255;85;85mb\x1b[Cb"},
      {"straight down is one short move",
       [](CellGrid& g) { g.At(2, 0) = Cell('b'), g.At(3, 1) = Cell('c'); }, "\x1b[1;3Hb\x1b[Bc"},
      {"far moves are absolute",
       [](CellGrid& g) { g.At(8, 0) = Cell('b'), g.At(7, 1) = Cell('c'), g.At(1, 1) = Cell('d'); },
       "\x1b[1;9Hb\x1b[2;2Hd\x1b[5Cc"},
      {"a blank needs no foreground", [](CellGrid& g) { g.At(3, 1) = Cell(' ', kRed); },
       "\x1b[2;4H "},
      {"a blank whose foreground alone changes is not sent",
       [](CellGrid& g) { g.At(3, 2) = Cell(' ', kRed); }, ""},
      {"a full block is a blank in its colour",
       [](CellGrid& g) { g.At(3, 1) = Cell(0xDB, kGrey, kBlue); }, "\x1b[2;4H\x1b[48;2;170;170;170m "},
      {"a glyph in its own background colour is a blank",
       [](CellGrid& g) { g.At(3, 1) = Cell(0xDF, kBlack, kBlack); }, "\x1b[2;4H "},
      {"a control byte is sent as its glyph", [](CellGrid& g) { g.At(3, 1) = Cell(0x1B); },
       "\x1b[2;4H\xe2\x86\x90"},
      {"byte 0 that replaces a blank sends nothing", [](CellGrid& g) { g.At(3, 2) = Cell(0); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CellGrid grid(10, 3, Cell('a'));
    for (int x = 0; x < 10; ++x) grid.At(x, 2) = Cell(' ');
    CellGridPresenter presenter(kTrueColour);
    Render(presenter, grid);
    c.change(grid);
    EXPECT_EQ(Render(presenter, grid), c.expected);
  }
}

// The colour codes of each depth, and how each turns bold and reverse video on and off.
TEST(CellGridPresenterTest, EachDepthSendsItsOwnColourCodes) {
  struct Case {
    const char* name;
    ColourDepth depth;
    const char* expected;  // 'a' grey on blue, 'b' white on blue, 'c' grey on black
  };
  const Case cases[] = {
      {"24-bit", ColourDepth::k24Bit,
       "\x1b[38;2;170;170;170;48;2;0;0;170ma\x1b[38;2;255;255;255mb"
       "\x1b[38;2;170;170;170;48;2;0;0;0mc"},
      {"256", ColourDepth::k256, "\x1b[38;5;248;48;5;19ma\x1b[38;5;231mb\x1b[38;5;248;48;5;16mc"},
      {"16", ColourDepth::k16, "\x1b[37;44ma\x1b[97mb\x1b[37;40mc"},
      {"8: bright as bold, and SGR 0 to leave it", ColourDepth::k8,
       "\x1b[0;37;44ma\x1b[1mb\x1b[0;37;40mc"},
      {"none: only the bright one is bold", ColourDepth::kNone, "\x1b[0ma\x1b[1mb\x1b[0mc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CellGrid grid(3, 1);
    grid.At(0, 0) = Cell('a', kGrey, kBlue);
    grid.At(1, 0) = Cell('b', {255, 255, 255}, kBlue);
    grid.At(2, 0) = Cell('c', kGrey, kBlack);
    CellGridPresenter presenter({c.depth, Charset::kAscii, ""});
    EXPECT_EQ(Render(presenter, grid), "\x1b[?2026h\x1b[H" + std::string(c.expected) +
                                           "\x1b[?25l\x1b[?2026l");
  }
}

// Without colour, what stands out in colour still does: light backgrounds and blocks lit (reverse
// video), text in bright colours bold, the lit half of a half block.
TEST(CellGridPresenterTest, WithoutColourHighlightsStayVisible) {
  const Rgb white{255, 255, 255}, dark_grey{85, 85, 85};
  struct Case {
    const char* name;
    GridCell cell;
    char32_t glyph;
    bool bold;
    bool reverse;
  };
  const Case cases[] = {
      {"white text on grey", Cell('x', white, kGrey), U'x', true, true},
      {"dark grey text on grey", Cell('x', dark_grey, kGrey), U'x', false, true},
      {"grey text on blue", Cell('x', kGrey, kBlue), U'x', false, false},
      {"a blank on grey", Cell(' ', white, kGrey), U' ', false, true},
      {"a blank on blue", Cell(' ', white, kBlue), U' ', false, false},
      {"a grey full block", Cell(0xDB, kGrey, kBlack), U' ', false, true},
      {"a half block lit below", Cell(0xDF, kBlack, kGrey), U'\u2580', false, true},
      {"a half block lit above", Cell(0xDF, white, kBlue), U'\u2580', false, false},
      {"a half block lit in both halves", Cell(0xDC, white, kGrey), U' ', false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CellGrid grid(1, 1, c.cell);
    CellGridPresenter presenter({ColourDepth::kNone, Charset::kUtf8, ""});
    TerminalModel terminal(1, 1);
    terminal.Feed(Render(presenter, grid));
    EXPECT_EQ(terminal.faults, std::vector<std::string>{});
    EXPECT_EQ(terminal.At(0, 0).glyph, c.glyph);
    if (c.glyph != U' ') {
      EXPECT_EQ(terminal.At(0, 0).bold, c.bold);
    }
    EXPECT_EQ(terminal.At(0, 0).reverse, c.reverse);
  }
}

// A change among glyphs drawn past their cells is sent with the run of them around it, out to two
// plain cells side by side on each side, so that the terminal draws it as it would repaint it; a
// row of text alone sends only its change.
TEST(CellGridPresenterTest, ChangesAmongEdgeGlyphsAreSentWithTheirRun) {
  struct Case {
    const char* name;
    void (*change)(CellGrid&);
    const char* expected;
  };
  // Row 0 holds text only; row 1 is "aa" ▀▀ "aaa" ▀ "aa", grey on black.
#define kUpper "\xe2\x96\x80"
  const Case cases[] = {
      {"text", [](CellGrid& g) { g.At(3, 0) = Cell('b'); }, "\x1b[1;4Hb"},
      {"a block turned into a letter",
       [](CellGrid& g) { g.At(2, 1) = Cell('b'); }, "\r\x1b[Cab" kUpper "a"},
      {"a letter beside a block", [](CellGrid& g) { g.At(8, 1) = Cell('c'); },
       "\r\x1b[6Ca" kUpper "c"},
      {"a letter between two blocks becomes one",
       [](CellGrid& g) { g.At(5, 1) = Cell(0xDF); },
       "\r\x1b[Ca" kUpper kUpper "a" kUpper "a" kUpper "a"},
  };
#undef kUpper
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CellGrid grid(10, 2, Cell('a'));
    for (int x : {2, 3, 7}) grid.At(x, 1) = Cell(0xDF);
    CellGridPresenter presenter(kTrueColour, pc::EdgeGlyphs::kSpansWhole);
    Render(presenter, grid);
    c.change(grid);
    EXPECT_EQ(Render(presenter, grid), c.expected);
  }
}

// A span of a row slid sideways is moved by the terminal, and only the cells it blanks are sent;
// a slide too short to pay for the moves, or a terminal without ICH and DCH, gets the cells.
TEST(CellGridPresenterTest, SlidRowsAreMovedByTheTerminal) {
  struct Case {
    const char* name;
    const char* row;  // after "abcdefghijkl"
    bool shifts_cells;
    const char* expected;
  };
  const Case cases[] = {
      {"left: delete at the span, insert at its end", "abdefghijXkl", true,
       "\x1b[2;3H\x1b[P\x1b[7C\x1b[@X"},
      {"right: delete at the span's end, insert at it", "abccdefghikl", true,
       "\x1b[2;10H\x1b[P\x1b[6D\x1b[@c"},
      {"two columns", "abcdghijklXY", true, "\x1b[2;5H\x1b[2P\x1b[6C\x1b[2@XY"},
      {"too short a slide", "abdefXghijkl", true, "\x1b[2;3HdefX"},
      {"a terminal without ICH and DCH", "abdefghijXkl", false, "\x1b[2;3HdefghijX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CellGrid grid(12, 3, Cell('-'));  // the slid row is the middle one
    const std::string before = "abcdefghijkl";
    for (int x = 0; x < 12; ++x) grid.At(x, 1) = Cell(static_cast<std::uint8_t>(before[x]));
    CellGridPresenter presenter({ColourDepth::k24Bit, Charset::kUtf8, "", c.shifts_cells});
    TerminalModel terminal(12, 3);
    terminal.Feed(Render(presenter, grid));
    for (int x = 0; x < 12; ++x) grid.At(x, 1) = Cell(static_cast<std::uint8_t>(c.row[x]));
    const std::string out = Render(presenter, grid);
    EXPECT_EQ(out, c.expected);
    terminal.Feed(out);
    EXPECT_EQ(terminal.faults, std::vector<std::string>{});
    ExpectShows(terminal, grid, kTrueColour);
  }
}

// Sent whole, a row never straddles two of the terminal's 4 KiB reads: the frame is padded with
// cursor moves home until the row begins in the next one.
TEST(CellGridPresenterTest, WholeRowsStartInTheTerminalsNextReadRatherThanStraddleTwo) {
  CellGrid grid(80, 25);
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      grid.At(column, row) = Cell(0xDF, (row + column) % 2 ? kRed : kGrey, kBlue);
    }
  }
  CellGridPresenter presenter(kTrueColour, pc::EdgeGlyphs::kSpansWhole);
  const std::string out = Render(presenter, grid);
  ASSERT_GT(out.size(), 3 * 4096u);
  // Which bytes are glyphs, not parts of a sequence.
  std::vector<bool> glyph(out.size(), true);
  for (std::size_t i = out.find('\x1b'); i != std::string::npos; i = out.find('\x1b', i + 1)) {
    std::size_t end = i + 2;
    while (end < out.size() && !(out[end] >= 0x40 && out[end] <= 0x7E)) ++end;
    std::fill(glyph.begin() + static_cast<long>(i), glyph.begin() + static_cast<long>(end) + 1,
              false);
  }
  for (std::size_t boundary = 4096; boundary < out.size(); boundary += 4096) {
    EXPECT_FALSE(glyph[boundary - 1] && glyph[boundary]) << "a read ends inside a run at "
                                                         << boundary;
  }
  TerminalModel terminal(80, 25);
  terminal.Feed(out);
  EXPECT_EQ(terminal.faults, std::vector<std::string>{});
  ExpectShows(terminal, grid, kTrueColour);
}

TEST(CellGridPresenterTest, CursorIsPlacedShownAndHiddenOnlyWhenItChanges) {
  CellGrid grid(10, 3, Cell('a'));
  CellGridPresenter presenter(kTrueColour);
  Render(presenter, grid);

  EXPECT_EQ(Render(presenter, grid, {4, 1, true}), "\x1b[2;5H\x1b[3 q\x1b[?25h");
  EXPECT_EQ(Render(presenter, grid, {4, 1, true}), "");
  grid.At(4, 1).character = 'x';  // typed at the cursor, which moves on
  EXPECT_EQ(Render(presenter, grid, {5, 1, true}), "x");
  grid.At(8, 1).character = 'y';  // reached by re-sending three cells, then back to the cursor
  EXPECT_EQ(Render(presenter, grid, {5, 1, true}), "aaay\x1b[4D");
  EXPECT_EQ(Render(presenter, grid, {5, 1, false}), "\x1b[?25l");
  EXPECT_EQ(Render(presenter, grid, {0, 2, false}), "");
  EXPECT_EQ(Render(presenter, grid, {0, 2, true}), "\x1b[3H\x1b[?25h");
  presenter.Invalidate();
  const std::string redraw = Render(presenter, grid, {0, 2, true});
  EXPECT_TRUE(redraw.ends_with("\r\x1b[3 q\x1b[?25h\x1b[?2026l")) << redraw;
}

TEST(CellGridPresenterTest, FramesChangingMoreThanAThirdAreSynchronizedExceptOnPcAnsi) {
  struct Case {
    int changed_cells;
    Charset charset;
    bool synchronized;
  };
  const Case cases[] = {{1, Charset::kUtf8, false},
                        {10, Charset::kUtf8, false},
                        {11, Charset::kUtf8, true},
                        {30, Charset::kUtf8, true},
                        {30, Charset::kCp437, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.changed_cells);
    CellGrid grid(10, 3, Cell('a'));
    CellGridPresenter presenter({ColourDepth::k24Bit, c.charset, ""});
    const std::string first = Render(presenter, grid);
    EXPECT_EQ(first.starts_with("\x1b[?2026h") && first.ends_with("\x1b[?2026l"),
              c.charset != Charset::kCp437);
    for (int i = 0; i < c.changed_cells; ++i) grid.cells[i].character = 'b';
    const std::string out = Render(presenter, grid);
    EXPECT_EQ(out.starts_with("\x1b[?2026h"), c.synchronized) << out;
    EXPECT_EQ(out.ends_with("\x1b[?2026l"), c.synchronized) << out;
  }
}

TEST(CellGridPresenterTest, InvalidateAndNewSizesRedrawEverything) {
  CellGrid grid(10, 3, Cell('a'));
  CellGridPresenter presenter(kColours256);
  TerminalModel terminal(12, 4);
  terminal.Feed(Render(presenter, grid));
  presenter.Invalidate();
  terminal.Scramble();
  terminal.Feed(Render(presenter, grid));
  ExpectShows(terminal, grid, kColours256);

  const CellGrid smaller(6, 2, Cell('b', kRed, kBlue));
  terminal.Feed(Render(presenter, smaller));
  ExpectShows(terminal, smaller, kColours256);
  EXPECT_EQ(terminal.faults, std::vector<std::string>{});
}

TEST(CellGridPresenterTest, ColoursWithout24BitAreTheNearestFixedXtermColours) {
  CellGrid grid(2, 1, Cell('a', {170, 85, 0}, {85, 85, 85}));
  grid.At(1, 0) = Cell('a', {175, 95, 0}, {88, 88, 88});  // the same two xterm colours
  CellGridPresenter presenter(kColours256);
  EXPECT_EQ(Render(presenter, grid),
            "\x1b[?2026h\x1b[H\x1b[38;5;130;48;5;240maa\x1b[?25l\x1b[?2026l");
}

TEST(CellGridPresenterTest, RestoreStringLeavesTheTerminalUsable) {
  EXPECT_EQ(pc::TerminalRestoreString(kTrueColour), "\x1b[?2026l\x1b[0m\x1b[0 q\x1b[?25h");
  EXPECT_EQ(pc::TerminalRestoreString({ColourDepth::k8, Charset::kCp437, ""}),
            "\x1b[0m\x1b[?25h");
}

}  // namespace
