// The generator program: its main routine on the emulated PC, shown in the user's terminal.
#include "generator/app/program_sequence.h"
#include "pc/host/terminal/terminal_text_host.h"

int main() { return pc::RunInTerminal("generator", GeneratorMain); }
