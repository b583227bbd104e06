// The generator program: its main routine on the emulated PC, shown in the user's terminal, or
// run as a BBS door with --door and a DOOR32.SYS drop file.
#include <cstring>

#include "generator/app/program_sequence.h"
#include "pc/host/door/door_runner.h"
#include "pc/host/terminal/terminal_text_host.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--door") == 0) {
    return pc::RunDoor("generator", argv[2], GeneratorMain);
  }
  return pc::RunInTerminal("generator", GeneratorMain);
}
