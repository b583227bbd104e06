// The intro program: its main routine on the emulated PC, in a window when a display opens and
// otherwise in the terminal.
#include "intro/intro_sequence.h"
#include "pc/host/window/vga_program_runner.h"

int main() { return pc::RunVgaProgram("intro", IntroMain); }
