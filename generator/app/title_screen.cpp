// The title screen; see title_screen.h.
//
// The band is screen rows 4 to 11 (row indices 3 to 10). One rotation pass moves the cells of
// column indices 1 to 77 one column right and then copies the cell that arrived in column 78 back
// to column 1, so columns 2 to 78 of the screen rotate with a period of 77 passes and columns 1
// and 80 never change. The keyboard is looked at only between passes, so the band is never left
// half shifted.
#include "generator/app/title_screen.h"

#include "generator/console/console.h"
#include "generator/console/cp437_text.h"
#include "generator/console/markup.h"
#include "generator/console/region_effects.h"
#include "generator/screens/show_stored_screen.h"
#include "generator/screens/stored_screens.h"

namespace {

constexpr std::uint8_t kBandFirstRow = 3;
constexpr std::uint8_t kBandLastRow = 10;
constexpr std::uint8_t kBandFirstColumn = 1;
constexpr std::uint8_t kBandLastColumn = 77;
constexpr int kWrapColumn = kBandLastColumn + 1;

constexpr int kWipeSteps = 80;
constexpr unsigned kWipePauseMs = 5;

void RotateBand() {
  ShiftCellsRight(kBandFirstColumn, kBandFirstRow, kBandLastColumn, kBandLastRow);
  for (int y = kBandFirstRow; y <= kBandLastRow; ++y) {
    CopyCell(y * pc::kTextColumns + kWrapColumn, y * pc::kTextColumns + kBandFirstColumn);
  }
  PaceColumn(kWrapColumn);
}

void Blacken(int cell) {
  if (cell < pc::kTextCellCount) ScreenCells()[2 * cell + 1] = 0;
}

// Rows 2 to 14 darken from right to left while rows 14 to 25 darken from left to right.
void WipeOut() {
  for (int n = kWipeSteps - 1; n >= 0; --n) {
    for (int i = 1; i <= 13; ++i) {
      Blacken(i * pc::kTextColumns + n);
      Blacken((i + 12) * pc::kTextColumns + (pc::kTextColumns - n));
    }
    Pause(kWipePauseMs);
  }
}

}  // namespace

void ShowTitleScreen() {
  ShowStoredScreen(TitleScreen);
  MoveCursor(26, 23);
  WriteMarkup(Markup("{F}- P{C}r{4}ess a key to Contin{C}u{F}e -"));
  do {
    RotateBand();
  } while (!KeyPressed());
  ReadKey();
  WipeOut();
}
