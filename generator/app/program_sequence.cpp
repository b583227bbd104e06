// The generator's main routine; see program_sequence.h.
#include "generator/app/program_sequence.h"

#include "generator/app/application.h"
#include "generator/app/save_application.h"
#include "generator/app/select_role.h"

void GeneratorMain() {
  ResetApplication();
  SelectRole();
  Application.DelayDivisor = 6;
  Application.DelayDivisor = 7;
  SaveApplication();
}
