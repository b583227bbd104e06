// The terminal presenters' cost per frame: time, and the bytes a frame sends ("bytes" counter), for
// the text screen changing whole, by one row and by one cell, and for a 160 x 50 grid of half
// blocks (a VGA page in the terminal) changing whole, in 24-bit and in 256 colours.
#include <benchmark/benchmark.h>

#include <string>

#include "pc/present/terminal/cell_grid_presenter.h"
#include "pc/present/terminal/text_presenter.h"

namespace {

const pc::TerminalCaps kTrueColour{pc::ColourDepth::k24Bit, pc::Charset::kUtf8, ""};

// A screen of varied text: letters, box drawing, blanks, and attributes that change often.
pc::TextScreen VariedScreen(int seed) {
  pc::TextScreen screen;
  pc::ResetTextScreen(screen);
  for (int cell = 0; cell < pc::kTextCellCount; ++cell) {
    const int v = cell * 7 + seed;
    screen.cells[2 * cell] = static_cast<std::uint8_t>(v % 5 == 0   ? ' '
                                                       : v % 3 == 0 ? 0xC4
                                                                    : 'A' + v % 26);
    screen.cells[2 * cell + 1] =
        static_cast<std::uint8_t>((cell / 6 + seed) % 8 == 0 ? 0x1F : 0x07 + (cell / 11) % 8);
  }
  return screen;
}

// Alternates between two screens every frame and reports the bytes of one frame.
void PresentAlternating(benchmark::State& state, const pc::TextScreen& a, const pc::TextScreen& b) {
  pc::TextPresenter presenter(kTrueColour);
  std::string out;
  presenter.Render(a, true, {}, out);
  bool flip = false;
  std::size_t bytes = 0;
  for (auto _ : state) {
    out.clear();
    presenter.Render(flip ? a : b, true, {}, out);
    flip = !flip;
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_TextFullScreenChange(benchmark::State& state) {
  PresentAlternating(state, VariedScreen(0), VariedScreen(1));
}
BENCHMARK(BM_TextFullScreenChange);

void BM_TextOneRowChange(benchmark::State& state) {
  const pc::TextScreen a = VariedScreen(0);
  pc::TextScreen b = a;
  const pc::TextScreen other = VariedScreen(1);
  for (int column = 1; column <= pc::kTextColumns; ++column) {
    const int cell = pc::CellIndex(column, 12);
    b.cells[2 * cell] = other.cells[2 * cell];
    b.cells[2 * cell + 1] = other.cells[2 * cell + 1];
  }
  PresentAlternating(state, a, b);
}
BENCHMARK(BM_TextOneRowChange);

void BM_TextOneCellChange(benchmark::State& state) {
  const pc::TextScreen a = VariedScreen(0);
  pc::TextScreen b = a;
  b.cells[2 * pc::CellIndex(40, 12)] ^= 1;
  PresentAlternating(state, a, b);
}
BENCHMARK(BM_TextOneCellChange);

// Half blocks whose two pixel colours differ in every cell and from frame to frame.
pc::CellGrid HalfBlockPage(int seed) {
  pc::CellGrid grid(160, 50);
  for (int row = 0; row < grid.rows; ++row) {
    for (int column = 0; column < grid.columns; ++column) {
      const int v = row * 131 + column * 17 + seed * 29;
      grid.At(column, row) = {pc::kUpperHalfBlock,
                              {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v * 3),
                               static_cast<std::uint8_t>(v * 5)},
                              {static_cast<std::uint8_t>(v * 7), static_cast<std::uint8_t>(v + 64),
                               static_cast<std::uint8_t>(v * 11)}};
    }
  }
  return grid;
}

void BM_HalfBlockPageFullChange(benchmark::State& state) {
  const pc::TerminalCaps caps{
      state.range(0) != 0 ? pc::ColourDepth::k24Bit : pc::ColourDepth::k256, pc::Charset::kUtf8, ""};
  const pc::CellGrid a = HalfBlockPage(0);
  const pc::CellGrid b = HalfBlockPage(1);
  pc::CellGridPresenter presenter(caps);
  std::string out;
  presenter.Render(a, {0, 0, false}, out);
  bool flip = false;
  std::size_t bytes = 0;
  for (auto _ : state) {
    out.clear();
    presenter.Render(flip ? a : b, {0, 0, false}, out);
    flip = !flip;
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_HalfBlockPageFullChange)->ArgName("true_colour")->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
