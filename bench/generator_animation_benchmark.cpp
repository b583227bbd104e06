// The generator's two animations, measured on the scripted host (virtual time, so only the work
// is timed, not the pauses):
//   - IdleAnimationStep: one step of a form's idle animation (a shift of the logo, and a shade
//     swap on every fifth) on PersonalFormScreen: the CPU that one step costs.
//   - FormIdle, TitleBand: 10 s of a form idling and of the title's band rotating, in a whole run
//     presented at the monitor's 70 Hz. Counters per second of the run: frames, changed_cells, and
//     least_bytes (the UTF-8 bytes of the changed cells' glyphs: the least any terminal output
//     could be), whole_row_bytes (the same, but with every changed row that holds or held shades,
//     box drawing or blocks sent whole, as the text presenter sends them against stale pixels:
//     the least its output can be), run_bytes (the runs encoding of bench/run_encoding_bytes.h,
//     which also counts a colour change per run of same-coloured changed cells), beside
//     presenter_bytes (what the terminal presenter sends for those frames, in 24-bit colour, to a
//     terminal with ICH and DCH). The time of an iteration is the CPU that 10 s of the animation cost,
//     pauses excluded.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/run_encoding_bytes.h"
#include "bench/scripted_counts.h"
#include "generator/app/application.h"
#include "generator/app/program_sequence.h"
#include "generator/console/idle_animation.h"
#include "generator/screens/show_stored_screen.h"
#include "generator/screens/stored_screens.h"
#include "pc/host/scripted/scripted_host.h"
#include "pc/machine.h"
#include "pc/present/terminal/text_presenter.h"
#include "pc/text/cp437.h"

namespace {

constexpr pc::Micros kSecond = 1'000'000;
constexpr pc::Micros kCountFrom = 1 * kSecond;  // after the screen has opened
constexpr pc::Micros kCountFor = 10 * kSecond;

// Keeps what each present changed, from a given time on.
class FrameCountingHost : public pc::ScriptedHost {
 public:
  void PresentText(const pc::TextScreen& screen) override {
    ScriptedHost::PresentText(screen);
    out_.clear();
    presenter_.Render(screen, true, {}, out_);
    if (NowMicros() >= kCountFrom) {
      ++counts["frames"];
      counts["presenter_bytes"] += static_cast<double>(out_.size());
      double changed_cells = 0;
      double least_bytes = 0;
      double whole_row_bytes = 0;
      for (int row = 0; row < pc::kTextRows; ++row) {
        double row_changed_bytes = 0;
        double row_bytes = 0;
        bool edge_glyphs = false;
        for (int cell = row * pc::kTextColumns; cell < (row + 1) * pc::kTextColumns; ++cell) {
          const std::uint8_t character = pc::CellCharacter(screen, cell);
          const double bytes = GlyphBytes(character);
          row_bytes += bytes;
          edge_glyphs = edge_glyphs || pc::ReachesCellEdges(character) ||
                        pc::ReachesCellEdges(pc::CellCharacter(previous_, cell));
          if (character == pc::CellCharacter(previous_, cell) &&
              pc::CellAttribute(screen, cell) == pc::CellAttribute(previous_, cell)) {
            continue;
          }
          ++changed_cells;
          row_changed_bytes += bytes;
        }
        least_bytes += row_changed_bytes;
        whole_row_bytes += edge_glyphs && row_changed_bytes > 0 ? row_bytes : row_changed_bytes;
      }
      counts["changed_cells"] += changed_cells;
      counts["run_bytes"] +=
          static_cast<double>(bench_support::RunEncodingBytes(previous_grid_, Grid(screen)));
      counts["least_bytes"] += least_bytes;
      counts["whole_row_bytes"] += whole_row_bytes;
    }
    previous_ = screen;
    previous_grid_ = Grid(screen);
  }

  bench_support::Counts counts;

 private:
  // The screen's cells in their colours, blinking ones shown.
  static pc::CellGrid Grid(const pc::TextScreen& screen) {
    pc::CellGrid grid(pc::kTextColumns, pc::kTextRows);
    for (int cell = 0; cell < pc::kTextCellCount; ++cell) {
      grid.cells[static_cast<std::size_t>(cell)] = pc::TextCellLook(
          pc::CellCharacter(screen, cell), pc::CellAttribute(screen, cell), true);
    }
    return grid;
  }

  double GlyphBytes(std::uint8_t character) {
    glyph_.clear();
    pc::AppendUtf8(glyph_, pc::Cp437ToUnicode(character));
    return static_cast<double>(glyph_.size());
  }

  pc::TextPresenter presenter_{{pc::ColourDepth::k24Bit, pc::Charset::kUtf8, "", true}};
  pc::TextScreen previous_{};
  pc::CellGrid previous_grid_{pc::kTextColumns, pc::kTextRows};
  std::string out_;
  std::string glyph_;
};

// Runs the generator with the keys up to the animation, for kCountFor after kCountFrom.
void RunAnimation(benchmark::State& state, const std::string& keys) {
  bench_support::CountPerSecond(
      state,
      [&] {
        FrameCountingHost host;
        host.Type(keys).LimitTime(kCountFrom + kCountFor);
        return host;
      },
      GeneratorMain, kCountFor);
}

void FormIdle(benchmark::State& state) {
  RunAnimation(state, std::string("2x \0P\r", 6));  // role, load, title key, personal form
}
BENCHMARK(FormIdle)->Unit(benchmark::kMillisecond);

void TitleBand(benchmark::State& state) { RunAnimation(state, "2x"); }
BENCHMARK(TitleBand)->Unit(benchmark::kMillisecond);

void IdleAnimationStep(benchmark::State& state) {
  pc::ScriptedHost host;
  host.LimitTime(pc::kNoDeadline);
  pc::Boot(host);
  ResetApplication();
  Application.DelayDivisor = 7;
  ShowStoredScreen(PersonalFormScreen);
  ResetIdleAnimation();
  pc::Keys().PushCharacter(' ');  // a waiting key: each call makes exactly one step
  for (auto _ : state) {
    // A waiting key would hold the animation in its colour step; the sweep starts again instead.
    if (Application.IdlePhase == 3) ResetIdleAnimation();
    IdleAnimation();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(IdleAnimationStep);

}  // namespace

BENCHMARK_MAIN();
