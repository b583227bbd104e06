// A whole window present of one frame - texture fill, the two-step sharp scaling and SDL's
// present - with SDL's software renderer on its offscreen driver, so that it runs anywhere and
// measures the CPU's share. A desktop's GPU renderer does the scaling itself and costs less.
// Frames: the intro's VGA page (320 x 200), and a text screen full of glyphs drawn as the VGA
// draws it (720 x 400, the drawing included). Window sizes: 640 x 480, 960 x 720 and 1440 x 1080.
// BM_TextScreenDraw is the drawing of the 720 x 400 dots alone.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "intro/assets/intro_assets.h"
#include "pc/host/window/sdl_window.h"
#include "pc/host/window/text_font_data.h"
#include "pc/vga/text_mode_picture.h"
#include "pc/vga/vga_argb.h"

namespace {

// Every character in every colour pair, as busy as a text screen gets.
pc::TextScreen BusyTextScreen() {
  pc::TextScreen screen{};
  for (int cell = 0; cell < pc::kTextCellCount; ++cell) {
    screen.cells[2 * cell] = static_cast<std::uint8_t>(cell);
    screen.cells[2 * cell + 1] = static_cast<std::uint8_t>(cell / 7);
  }
  return screen;
}

template <bool kText>
void BM_WindowPresent(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  {
    std::unique_ptr<pc::SdlWindow> window = pc::SdlWindow::Open(
        "bench", kText ? pc::WindowScreen::kTextMode : pc::WindowScreen::kVgaPage);
    if (!window) {
      state.SkipWithError(SDL_GetError());
    } else {
      // The only window since SDL_Init, so its id is 1.
      SDL_SetWindowSize(SDL_GetWindowFromID(1), static_cast<int>(state.range(0)),
                        static_cast<int>(state.range(0)) * 3 / 4);
      pc::ScreenImage image;
      if (kText) {
        const pc::TextScreen screen = BusyTextScreen();
        for (auto _ : state) {
          pc::DrawTextScreen(screen, TextFontData, {}, image);
          window->Show(image);
        }
      } else {
        pc::VgaState vga{};
        std::copy(PictureData.begin(), PictureData.end(), vga.frame.begin());
        std::copy(PaletteData.begin(), PaletteData.end(), vga.dac.begin());
        for (auto _ : state) {
          pc::PageImage(vga, image);
          window->Show(image);
        }
      }
    }
  }
  SDL_Quit();
}
BENCHMARK(BM_WindowPresent<false>)
    ->Name("BM_WindowPresent/vga")
    ->ArgName("width")
    ->Arg(640)
    ->Arg(960)
    ->Arg(1440)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowPresent<true>)
    ->Name("BM_WindowPresent/text")
    ->ArgName("width")
    ->Arg(640)
    ->Arg(960)
    ->Arg(1440)
    ->Unit(benchmark::kMicrosecond);

void BM_TextScreenDraw(benchmark::State& state) {
  const pc::TextScreen screen = BusyTextScreen();
  pc::ScreenImage image;
  for (auto _ : state) {
    pc::DrawTextScreen(screen, TextFontData, {}, image);
    benchmark::DoNotOptimize(image.pixels.data());
  }
}
BENCHMARK(BM_TextScreenDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
