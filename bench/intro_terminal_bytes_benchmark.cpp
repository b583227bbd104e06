// The intro's frames as a terminal gets them, measured on the scripted host: 10 s of the running
// intro (stars and scroller, after the fade-in), presented at the retrace's 70 Hz and drawn as
// half-block cells at 80 x 25 and 160 x 50. Counters per second of the run: frames,
// changed_cells, run_bytes (the runs encoding of bench/run_encoding_bytes.h: the anchor the
// terminal's bytes are held to) and presenter_bytes (what the half-block presenter sends for
// those frames). The time of an iteration is the CPU that the
// 10 s of frames cost, retrace waits excluded.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/run_encoding_bytes.h"
#include "bench/scripted_counts.h"
#include "intro/intro_sequence.h"
#include "pc/present/terminal/cell_grid_presenter.h"
#include "pc/present/terminal/half_block_picture.h"

namespace {

constexpr pc::Micros kSecond = 1'000'000;
constexpr pc::Micros kCountFrom = 4 * kSecond;  // after the flash and the fade-in
constexpr pc::Micros kCountFor = 10 * kSecond;

// Draws every frame shown from kCountFrom on as cells of the given terminal size.
class CellCountingHost : public pc::ScriptedHost {
 public:
  // The presenter sends to a terminal like xterm: 24-bit colour, UTF-8, ICH and DCH.
  CellCountingHost(int columns, int rows)
      : presenter_(pc::TerminalCaps{pc::ColourDepth::k24Bit, pc::Charset::kUtf8, {}, true}) {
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
      counts["run_bytes"] += static_cast<double>(bench_support::RunEncodingBytes(last_, grid));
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
