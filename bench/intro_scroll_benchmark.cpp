// The intro's work for one scroll column, which must fit in one frame (14.3 ms at 70 Hz): the
// band shift (16 rows of 319 bytes), the glyph column (16 pixels) and one step of the 54 stars
// over the stored picture; each part alone; and a whole ScrollText column on the scripted host,
// where the retrace wait and the frame's present are emulated in virtual time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

#include "intro/assets/intro_assets.h"
#include "intro/scroller.h"
#include "intro/starfield.h"
#include "intro/vga/drawing.h"
#include "pc/host/scripted/scripted_host.h"
#include "pc/machine.h"

namespace {

constexpr pc::Micros kYear = pc::Micros{365} * 24 * 3600 * 1000 * 1000;

// The running phase as the intro enters it: the picture on both pages, the font loaded, the
// stars set up and moved once.
class RunningIntro {
 public:
  RunningIntro() {
    host_.LimitTime(kYear);
    pc::Boot(host_);
    SetVideoMode(0x13);
    AllocVirtualScreen();
    std::copy(PictureData.begin(), PictureData.end(), VirtualScreen().begin());
    for (std::int16_t row = kBandTop; row < 200; ++row) HLine(0, 319, row, 0, VirtualScreen());
    CopyPage(VirtualScreen(), Screen());
    std::copy(FontData.begin(), FontData.end(), font_.begin());
    FontBuffer = font_.data();
    InitStars();
    for (int star = 1; star <= kStarCount; ++star) MoveStar(star);
  }
  ~RunningIntro() { FreeVirtualScreen(); }

 private:
  pc::ScriptedHost host_;
  std::array<std::uint8_t, kFontBytes> font_{};
};

void DrawGlyphColumn(int column) {
  const std::uint8_t* pixels = FontBuffer + ('M' - kFirstGlyphCode) * kGlyphBytes + column * 16;
  for (int r = 0; r < kGlyphSize; ++r) {
    PutPixel(319, static_cast<std::int16_t>(kBandTop + r), pixels[r], Screen());
  }
}

void BM_ScrollColumnWork(benchmark::State& state) {
  RunningIntro intro;
  int column = 0;
  for (auto _ : state) {
    ShiftLeft(1, kBandTop, 319, 199);
    DrawGlyphColumn(column);
    StepStars();
    column = (column + 1) % kGlyphSize;
    benchmark::DoNotOptimize(Screen().data());
  }
}
BENCHMARK(BM_ScrollColumnWork);

void BM_ShiftBand(benchmark::State& state) {
  RunningIntro intro;
  for (auto _ : state) {
    ShiftLeft(1, kBandTop, 319, 199);
    benchmark::DoNotOptimize(Screen().data());
  }
}
BENCHMARK(BM_ShiftBand);

void BM_GlyphColumn(benchmark::State& state) {
  RunningIntro intro;
  int column = 0;
  for (auto _ : state) {
    DrawGlyphColumn(column);
    column = (column + 1) % kGlyphSize;
    benchmark::DoNotOptimize(Screen().data());
  }
}
BENCHMARK(BM_GlyphColumn);

void BM_StepStars(benchmark::State& state) {
  RunningIntro intro;
  for (auto _ : state) {
    StepStars();
    benchmark::DoNotOptimize(Screen().data());
  }
}
BENCHMARK(BM_StepStars);

// One character of ScrollText is 17 columns; the figure per column includes the emulated retrace
// wait and the scripted host's copy of the presented frame.
void BM_ScrollTextOnScriptedHost(benchmark::State& state) {
  RunningIntro intro;
  for (auto _ : state) ScrollText("M");
  state.SetItemsProcessed(state.iterations() * (kGlyphSize + 1));
}
BENCHMARK(BM_ScrollTextOnScriptedHost);

}  // namespace

BENCHMARK_MAIN();
