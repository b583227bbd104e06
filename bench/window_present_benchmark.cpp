// A window present of one frame - texture fill, the two-step sharp scaling and SDL's present -
// with SDL's software renderer on its offscreen driver, so that it runs anywhere and measures the
// CPU's share. A desktop's GPU renderer does the scaling itself and costs less. Each frame
// differs from the last, as a window draws nothing for a frame that does not:
// - vga: the intro's page (320 x 200) with one colour register changed, as in a fade;
// - text: a text screen full of glyphs drawn as the VGA draws it (720 x 400, the drawing
//   included), every row changed;
// - text_band: only text rows 2 to 6 changed, as when the forms' logo slides.
// Window sizes: 640 x 480, 960 x 720 and 1440 x 1080. BM_TextScreenDraw is the drawing of the
// 720 x 400 dots alone.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "intro/assets/intro_assets.h"
#include "pc/host/window/sdl_window.h"
#include "pc/present/picture/font/text_font_data.h"
#include "pc/present/picture/page_image.h"
#include "pc/present/picture/text_mode_picture.h"

namespace {

// Every character in every colour pair, as busy as a text screen gets; `shift` moves the
// characters of rows first_row..last_row (1-based) along.
pc::TextScreen BusyTextScreen(int shift = 0, int first_row = 1, int last_row = pc::kTextRows) {
  pc::TextScreen screen{};
  for (int cell = 0; cell < pc::kTextCellCount; ++cell) {
    const int row = cell / pc::kTextColumns + 1;
    const int moved = row >= first_row && row <= last_row ? shift : 0;
    screen.cells[2 * cell] = static_cast<std::uint8_t>(cell + moved);
    screen.cells[2 * cell + 1] = static_cast<std::uint8_t>(cell / 7);
  }
  return screen;
}

enum class Frames { kVga, kText, kTextBand };

template <Frames kFrames>
void BM_WindowPresent(benchmark::State& state) {
  constexpr bool kText = kFrames != Frames::kVga;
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
      bool odd = false;
      if (kText) {
        const int last_row = kFrames == Frames::kTextBand ? 6 : pc::kTextRows;
        const pc::TextScreen screens[2] = {BusyTextScreen(0, 2, last_row),
                                           BusyTextScreen(1, 2, last_row)};
        for (auto _ : state) {
          pc::DrawTextScreen(screens[odd], TextFontData, {}, image);
          window->Show(image);
          odd = !odd;
        }
      } else {
        pc::VgaState vga{};
        std::copy(PictureData.begin(), PictureData.end(), vga.frame.begin());
        std::copy(PaletteData.begin(), PaletteData.end(), vga.dac.begin());
        for (auto _ : state) {
          vga.dac[3 * 200] = odd ? 63 : 0;
          pc::PageImage(vga, image);
          window->Show(image);
          odd = !odd;
        }
      }
    }
  }
  SDL_Quit();
}
void WindowWidths(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("width")->Arg(640)->Arg(960)->Arg(1440)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_WindowPresent<Frames::kVga>)->Name("BM_WindowPresent/vga")->Apply(WindowWidths);
BENCHMARK(BM_WindowPresent<Frames::kText>)->Name("BM_WindowPresent/text")->Apply(WindowWidths);
BENCHMARK(BM_WindowPresent<Frames::kTextBand>)
    ->Name("BM_WindowPresent/text_band")
    ->Apply(WindowWidths);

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
