// UncrunchScreen's cost for each stored screen: one whole backdrop decoded into the text buffer,
// as ShowStoredScreen does whenever a screen opens. The "bytes" counter is the screen's length.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>

#include "generator/screens/stored_screens.h"
#include "generator/screens/uncrunch_screen.h"

namespace {

void DecodeStoredScreen(benchmark::State& state, std::span<const std::uint8_t> screen) {
  pc::TextCells cells{};
  const auto length = static_cast<std::uint16_t>(screen.size());
  for (auto _ : state) {
    UncrunchScreen(screen, cells, 0, length);
    benchmark::DoNotOptimize(cells.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * screen.size()));
  state.counters["bytes"] = static_cast<double>(screen.size());
}

BENCHMARK_CAPTURE(DecodeStoredScreen, TitleScreen, std::span<const std::uint8_t>(TitleScreen));
BENCHMARK_CAPTURE(DecodeStoredScreen, MainMenuScreen, std::span<const std::uint8_t>(MainMenuScreen));
BENCHMARK_CAPTURE(DecodeStoredScreen, PersonalFormScreen,
                  std::span<const std::uint8_t>(PersonalFormScreen));
BENCHMARK_CAPTURE(DecodeStoredScreen, SkillFormScreen,
                  std::span<const std::uint8_t>(SkillFormScreen));

}  // namespace

BENCHMARK_MAIN();
