// The idle animation's phases; see idle_animation.h.
#include "generator/console/idle_animation.h"

#include "generator/app/application.h"
#include "generator/console/console.h"
#include "generator/console/region_effects.h"

namespace {

enum IdlePhaseValue : std::uint8_t { kShiftingRight = 1, kShiftingLeft = 2, kColourStep = 3 };

// Both directions use the same count, so the left phase undoes the 40 columns of the right one.
constexpr std::uint8_t kStepsPerPhase = 40;
constexpr std::uint8_t kStepsPerSwap = 5;
constexpr std::uint8_t kSweepsPerColour = 3;
// Four colour pairs at three sweeps each make a full round of 12.
constexpr std::uint8_t kCyclesPerRound = 12;

// The logo's rectangle: column indices 2 to 75, row indices 1 to 5.
constexpr std::uint8_t kFirstColumn = 2;
constexpr std::uint8_t kFirstRow = 1;
// The shifts write one column beyond the rectangle, to 76 going right and to 1 going left, so both
// stay inside the row.
constexpr std::uint8_t kLastColumn = 75;
constexpr std::uint8_t kLastRow = 5;

// Runs the remaining steps of a shifting phase. Returns false when a key came first; IdleStep is
// then the step after the last one done.
bool RunShiftPhase(bool to_the_right) {
  // Resumes at the saved step. A key after step 40 saves 41, so the next call skips the loop and
  // goes on to the following phase.
  for (int step = Application.IdleStep; step <= kStepsPerPhase; ++step) {
    // Swaps fall on steps 5, 10 and so on to 40. That is eight per phase, an even number, so the
    // shades end a phase as they began it.
    if (step % kStepsPerSwap == 0) SwapShades(Application.IdleCycle);
    if (to_the_right) {
      ShiftCellsRight(kFirstColumn, kFirstRow, kLastColumn, kLastRow);
    } else {
      ShiftCellsLeft(kFirstColumn, kFirstRow, kLastColumn, kLastRow);
    }
    if (KeyPressed()) {
      Application.IdleStep = static_cast<std::uint8_t>(step + 1);
      return false;
    }
  }
  return true;
}

void StartPhase(std::uint8_t phase) {
  Application.IdleStep = 1;
  Application.IdlePhase = phase;
}

}  // namespace

void IdleAnimation() {
  // An unknown phase would match neither shift below, so it is replaced by the start of a right
  // shift.
  if (Application.IdlePhase != kShiftingRight && Application.IdlePhase != kShiftingLeft &&
      Application.IdlePhase != kColourStep) {
    StartPhase(kShiftingRight);
  }
  for (;;) {
    if (Application.IdlePhase == kShiftingRight) {
      if (!RunShiftPhase(true)) return;
      StartPhase(kShiftingLeft);
    }
    if (Application.IdlePhase == kShiftingLeft) {
      if (!RunShiftPhase(false)) return;
      Application.IdlePhase = kColourStep;
    }
    ++Application.IdleCycle;
    // The new count picks the change: 3 turns blue to red. SwapShades divides the same count by 3,
    // so it then looks for red.
    if (Application.IdleCycle % kSweepsPerColour == 0) NextColourPair(Application.IdleCycle);
    // The wrap must come after the recolouring, since 12 selects grey to blue and 0 would change
    // nothing.
    if (Application.IdleCycle == kCyclesPerRound) Application.IdleCycle = 0;
    if (KeyPressed()) return;
    StartPhase(kShiftingRight);
  }
}

// Touches no cell. The count of 0 stands for the blue pair, so the screen must show blue or
// SwapShades would look for the wrong attributes.
void ResetIdleAnimation() {
  Application.IdleStep = 1;
  Application.IdleCycle = 0;
  Application.IdlePhase = kShiftingRight;
}
