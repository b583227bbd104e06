// The intro's frames as a terminal gets them, measured on the scripted host: 10 s of the running
// intro (stars and scroller, after the fade-in), presented at the retrace's 70 Hz and drawn as
// half-block cells at 80 x 25 and 160 x 50. Counters per second of the run: frames,
// changed_cells, run_bytes (an encoding that sends each run of same-coloured changed cells in a
// row with one cursor move, where the cursor is not there already, one 24-bit colour change of
// what differs from the last run's colours, and the run's glyphs: the anchor the terminal's bytes
// are held to) and presenter_bytes (what
// the half-block presenter sends for those frames). The time of an iteration is the CPU that the
// 10 s of frames cost, retrace waits excluded.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bench/scripted_counts.h"
#include "intro/intro_sequence.h"
#include "pc/cp437.h"
#include "pc/text/cell_grid_presenter.h"
#include "pc/vga/half_block_picture.h"

namespace {

constexpr pc::Micros kSecond = 1'000'000;
constexpr pc::Micros kCountFrom = 4 * kSecond;  // after the flash and the fade-in
constexpr pc::Micros kCountFor = 10 * kSecond;

std::string ColourCode(bool foreground, pc::Rgb colour) {
  return std::string(foreground ? "38;2;" : "48;2;") + std::to_string(colour.r) + ";" +
         std::to_string(colour.g) + ";" + std::to_string(colour.b);
}

// The bytes of the anchor encoding for one frame against the last: per run, a cursor move where
// the cursor is not at the run already, and one colour change holding the colours that differ
// from the last run's.
std::size_t RunBytes(const pc::CellGrid& last, const pc::CellGrid& grid) {
  std::size_t bytes = 0;
  std::string glyph;
  std::optional<pc::Rgb> pen_fg;
  std::optional<pc::Rgb> pen_bg;
  for (int row = 0; row < grid.rows; ++row) {
    int cursor = -1;  // the column the terminal's cursor stands at in this row, if known
    for (int column = 0; column < grid.columns;) {
      const pc::GridCell& cell = grid.At(column, row);
      if (cell == last.At(column, row)) {
        ++column;
        continue;
      }
      if (column != cursor) {
        bytes += ("\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H")
                     .size();
      }
      std::string colours;
      if (pen_fg != cell.fg) colours = ColourCode(true, cell.fg);
      if (pen_bg != cell.bg) colours += (colours.empty() ? "" : ";") + ColourCode(false, cell.bg);
      if (!colours.empty()) bytes += ("\x1b[" + colours + "m").size();
      pen_fg = cell.fg;
      pen_bg = cell.bg;
      for (; column < grid.columns; ++column) {
        const pc::GridCell& next = grid.At(column, row);
        if (next == last.At(column, row) || next.fg != cell.fg || next.bg != cell.bg) break;
        glyph.clear();
        pc::AppendUtf8(glyph, pc::Cp437ToUnicode(next.character));
        bytes += glyph.size();
      }
      cursor = column;
    }
  }
  return bytes;
}

// Draws every frame shown from kCountFrom on as cells of the given terminal size.
class CellCountingHost : public pc::ScriptedHost {
 public:
  CellCountingHost(int columns, int rows) : presenter_(pc::TerminalCaps{pc::ColourDepth::k24Bit, pc::Charset::kUtf8, {}}) {
    picture_.Resize(columns, rows);
  }

  void PresentVga(const pc::VgaState& vga) override {
    ScriptedHost::PresentVga(vga);
    const pc::CellGrid& grid = picture_.Render(vga);
    out_.clear();
    presenter_.Render(grid, pc::GridCursor{}, out_);
    if (NowMicros() >= kCountFrom && have_last_) {
      ++counts["frames"];
      counts["presenter_bytes"] += static_cast<double>(out_.size());
      counts["run_bytes"] += static_cast<double>(RunBytes(last_, grid));
      double changed_cells = 0;
      for (std::size_t i = 0; i < grid.cells.size(); ++i) {
        if (grid.cells[i] != last_.cells[i]) ++changed_cells;
      }
      counts["changed_cells"] += changed_cells;
    }
    last_ = grid;
    have_last_ = true;
  }

  bench_support::Counts counts;

 private:
  pc::HalfBlockPicture picture_;
  pc::CellGridPresenter presenter_;
  pc::CellGrid last_;
  bool have_last_ = false;
  std::string out_;
};

void RunningIntro(benchmark::State& state) {
  bench_support::CountPerSecond(
      state,
      [&] {
        CellCountingHost host(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        host.LimitTime(kCountFrom + kCountFor);
        return host;
      },
      IntroMain, kCountFor);
}
BENCHMARK(RunningIntro)
    ->ArgNames({"columns", "rows"})
    ->Args({80, 25})
    ->Args({160, 50})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
