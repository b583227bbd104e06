// The generator program: its main routine on the emulated PC, shown in the user's terminal or in
// a window.
#include <cstring>

#include "generator/app/program_sequence.h"
#include "pc/host/window/text_program_runner.h"

int main(int argc, char** argv) {
  pc::TextScreenChoice choice = pc::TextScreenChoice::kAutomatic;
  if (argc > 1 && std::strcmp(argv[1], "--window") == 0) choice = pc::TextScreenChoice::kWindow;
  if (argc > 1 && std::strcmp(argv[1], "--terminal") == 0) {
    choice = pc::TextScreenChoice::kTerminal;
  }
  return pc::RunTextModeProgram("generator", GeneratorMain, choice);
}
