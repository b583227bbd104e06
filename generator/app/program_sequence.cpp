// The generator's main routine; see program_sequence.h.
#include "generator/app/program_sequence.h"

#include "generator/app/application.h"
#include "generator/app/main_menu.h"
#include "generator/app/save_application.h"
#include "generator/app/select_role.h"
#include "generator/app/title_screen.h"

namespace {

// The title's band rotates at divisor 6; every later effect runs at 7.
constexpr std::uint8_t kTitleDelayDivisor = 6;
constexpr std::uint8_t kDelayDivisor = 7;

}  // namespace

void GeneratorMain() {
  ResetApplication();
  SelectRole();
  Application.DelayDivisor = kTitleDelayDivisor;
  ShowTitleScreen();
  Application.DelayDivisor = kDelayDivisor;
  MainMenu();
  SaveApplication();
}
