// The intro's main routine; see intro_sequence.h.
#include "intro/intro_sequence.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "intro/assets/intro_assets.h"
#include "intro/intro_keyboard.h"
#include "intro/scroller.h"
#include "intro/starfield.h"
#include "intro/vga/drawing.h"
#include "pc/heap.h"
#include "pc/machine.h"
#include "pc/random.h"

Palette WorkPalette{};

const std::string_view ScrollMessage =
    "BRANNOCH OF ZPX PROUDLY PRESENTS THIS LITTLE INTRO FOR MARROWLIGHT. IT IS MY VERY FIRST "
    "ONE, SO PLEASE BE KIND TO IT!  #.  THANKS TO HEXLEY FOR ADDITIONAL HELP WITH THE CODE. . . "
    "-LOOP- . . . ";

const std::array<std::string_view, 2> CreditLines = {
    "Code:    Brannoch [zpx,mlt]",
    "Gfx:     Grubwell [mlt]\r\n",
};

namespace {

static_assert(sizeof(PictureData) == sizeof(Page));
static_assert(sizeof(PaletteData) == sizeof(Palette));
static_assert(sizeof(FontData) == kFontBytes);

constexpr std::uint8_t kGraphicsMode = 0x13;
constexpr std::uint8_t kTextMode = 3;
constexpr std::uint8_t kFlashRed = 63;  // the pale red both fades pass through
constexpr std::uint8_t kFlashGreen = 40;
constexpr std::uint8_t kFlashBlue = 40;
constexpr std::uint8_t kBlank = 0;
constexpr std::int16_t kLastColumn = 319;
constexpr std::int16_t kLastRow = 199;

// DOS's "insufficient memory" error number.
constexpr int kNoRoomForPageExitCode = 8;
constexpr std::string_view kNoRoomForPage = "Not enough memory for the intro's screen page.";
// DOS's "disk write error", the I/O check's number for output that could not be written.
constexpr int kOutputFailedExitCode = 101;

// One line of standard output, CR LF added, under the I/O check. When the output itself has
// failed there is nowhere left to report to, so the program just ends with the error number.
void WriteOutputLine(std::string_view line) {
  std::string bytes(line);
  bytes += "\r\n";
  pc::CheckBreak();  // like every console write
  if (!pc::WriteStandardOutput(bytes)) pc::Exit(kOutputFailedExitCode);
}

void FadeToFlash() { FadeToColour(kFlashRed, kFlashGreen, kFlashBlue); }

}  // namespace

void LoadAssets() {
  std::copy(PictureData.begin(), PictureData.end(), VirtualScreen().begin());
  std::copy(PaletteData.begin(), PaletteData.end(), WorkPalette.begin());
  std::copy(FontData.begin(), FontData.end(), FontBuffer);
  SetPalette(WorkPalette);
  ReadPalette(SavedPalette);
  for (std::int16_t y = kBandTop; y <= kLastRow; ++y) {
    HLine(0, kLastColumn, y, kBlank, VirtualScreen());
  }
}

void IntroMain() {
  SavePalette();  // the colours the registers held when the program started

  SetVideoMode(kGraphicsMode);
  BreakCheck = false;
  pc::Randomize();
  if (AllocVirtualScreen()) {
    SetVideoMode(kTextMode);
    WriteOutputLine(kNoRoomForPage);
    pc::Exit(kNoRoomForPageExitCode);
  }
  ClearPage(kBlank, VirtualScreen());
  FontBuffer = static_cast<std::uint8_t*>(pc::HeapAllocate(kFontBytes));
  if (FontBuffer == nullptr) pc::HeapOverflow();
  LoadAssets();

  // Fade-in: flash to pale red, put the picture behind the flat colour, fade it up.
  FadeToFlash();
  CopyPage(VirtualScreen(), Screen());
  FadeToSaved();

  // Running: every star moved once first, so that its recorded pixel is the one under it.
  InitStars();
  for (int star = 1; star <= kStarCount; ++star) MoveStar(star);
  do {
    ScrollText(ScrollMessage);
  } while (!KeyWaiting());

  // Both bytes of an extended key are taken, so nothing of it is left for the command line.
  if (ReadKey() == 0) ReadKey();

  // Fade-out: to pale red, the screen cleared behind it, then to entry 0's black.
  FadeToFlash();
  ClearPage(kBlank, Screen());
  FadeToSaved();

  FreeVirtualScreen();
  pc::HeapRelease(FontBuffer, kFontBytes);
  SetVideoMode(kTextMode);
  for (std::string_view line : CreditLines) WriteOutputLine(line);
}
