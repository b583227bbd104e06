// What presenting one VGA frame costs: filling a window's 320 x 200 ARGB texture through the
// colour registers, and drawing the page in a terminal as half-block cells (averaging the page
// into the cells, then the diff renderer's bytes; "bytes" counts what one frame sends). The page
// is the intro's picture. Terminal frames are measured for a fade step (every colour changes, so
// every cell does) and for a scroll step (the bottom band moves one column, as while the scroller
// runs), at 80 x 25, 160 x 50 and 240 x 70 cells, in 24-bit and in 256 colours.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "intro/assets/intro_assets.h"
#include "pc/present/picture/page_image.h"
#include "pc/present/terminal/cell_grid_presenter.h"
#include "pc/present/terminal/half_block_picture.h"

namespace {

constexpr int kBandTop = 184;

pc::VgaState PicturePage() {
  pc::VgaState vga{};
  std::copy(PictureData.begin(), PictureData.end(), vga.frame.begin());
  std::copy(PaletteData.begin(), PaletteData.end(), vga.dac.begin());
  // A band of large letters, as the scroller leaves it.
  for (int y = kBandTop; y < pc::kVgaHeight; ++y) {
    for (int x = 0; x < pc::kVgaWidth; ++x) {
      vga.frame[y * pc::kVgaWidth + x] = ((x / 3 + y) % 7 < 3) ? PictureData[x * 97 % 60000] : 0;
    }
  }
  return vga;
}

void BM_WindowTextureFill(benchmark::State& state) {
  const pc::VgaState vga = PicturePage();
  std::vector<std::uint32_t> texture(pc::kVgaPageBytes);
  pc::ScreenImage image;
  for (auto _ : state) {
    pc::PageImage(vga, image);
    pc::ImageToArgb(image, texture.data(), pc::kVgaWidth);
    benchmark::DoNotOptimize(texture.data());
  }
}
BENCHMARK(BM_WindowTextureFill);

// One fade step: every colour register one step towards black.
void FadeStep(pc::VgaState& vga) {
  for (std::uint8_t& component : vga.dac) component = component > 0 ? component - 1 : 63;
}

// One scroll step: the band moves one column left and a new column comes in.
void ScrollStep(pc::VgaState& vga, int& column) {
  for (int y = kBandTop; y < pc::kVgaHeight; ++y) {
    std::uint8_t* row = &vga.frame[y * pc::kVgaWidth];
    std::copy(row + 1, row + pc::kVgaWidth, row);
    row[pc::kVgaWidth - 1] = ((column / 3 + y) % 7 < 3) ? 200 : 0;
  }
  ++column;
}

template <bool kFade>
void BM_TerminalHalfBlockFrame(benchmark::State& state) {
  pc::VgaState vga = PicturePage();
  pc::HalfBlockPicture picture;
  picture.Resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  pc::CellGridPresenter presenter(pc::TerminalCaps{
      state.range(2) != 0 ? pc::ColourDepth::k24Bit : pc::ColourDepth::k256, pc::Charset::kUtf8,
      ""});
  std::string out;
  presenter.Render(picture.Render(vga), pc::GridCursor{}, out);
  int column = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    if (kFade) {
      FadeStep(vga);
    } else {
      ScrollStep(vga, column);
    }
    out.clear();
    presenter.Render(picture.Render(vga), pc::GridCursor{}, out);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}

void TerminalSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"columns", "rows", "truecolour"});
  for (const auto& size : {std::pair{80, 25}, std::pair{160, 50}, std::pair{240, 70}}) {
    for (int true_colour : {1, 0}) benchmark->Args({size.first, size.second, true_colour});
  }
}
BENCHMARK(BM_TerminalHalfBlockFrame<true>)
    ->Name("BM_TerminalHalfBlockFrame/fade")
    ->Apply(TerminalSizes);
BENCHMARK(BM_TerminalHalfBlockFrame<false>)
    ->Name("BM_TerminalHalfBlockFrame/scroll")
    ->Apply(TerminalSizes);

// The averaging into cells alone, at the largest size.
void BM_HalfBlockAveraging(benchmark::State& state) {
  const pc::VgaState vga = PicturePage();
  pc::HalfBlockPicture picture;
  picture.Resize(240, 70);
  for (auto _ : state) benchmark::DoNotOptimize(picture.Render(vga).cells.data());
}
BENCHMARK(BM_HalfBlockAveraging);

}  // namespace

BENCHMARK_MAIN();
