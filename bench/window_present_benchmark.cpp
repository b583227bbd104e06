// A whole window present of one VGA frame - texture fill, the two-step sharp scaling and SDL's
// present - with SDL's software renderer on its offscreen driver, so that it runs anywhere and
// measures the CPU's share. A desktop's GPU renderer does the scaling itself and costs less.
// Window sizes: 640 x 480, 960 x 720 and 1440 x 1080.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "intro/assets/intro_assets.h"
#include "pc/host/window/sdl_window.h"

namespace {

void BM_WindowPresent(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  {
    std::unique_ptr<pc::SdlWindow> window = pc::SdlWindow::Open("bench");
    if (!window) {
      state.SkipWithError(SDL_GetError());
    } else {
      // The only window since SDL_Init, so its id is 1.
      SDL_SetWindowSize(SDL_GetWindowFromID(1), static_cast<int>(state.range(0)),
                        static_cast<int>(state.range(0)) * 3 / 4);
      pc::VgaState vga{};
      std::copy(PictureData.begin(), PictureData.end(), vga.frame.begin());
      std::copy(PaletteData.begin(), PaletteData.end(), vga.dac.begin());
      for (auto _ : state) window->Show(vga);
    }
  }
  SDL_Quit();
}
BENCHMARK(BM_WindowPresent)
    ->ArgName("width")
    ->Arg(640)
    ->Arg(960)
    ->Arg(1440)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
