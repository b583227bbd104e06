// The intro program: its command line, then its main routine on the emulated PC, in a window
// when a display opens and otherwise in the terminal.
#include "intro/intro_sequence.h"
#include "pc/command_line/command_help.h"
#include "pc/command_line/command_line.h"
#include "pc/start/start_vga_program.h"

namespace {

// Reads the arguments against one option table, then either answers them at once or hands
// IntroMain to the emulated PC. The same table feeds the parser and the help text, so an option
// added here is both accepted and listed. Answering has to come before the start, because a help
// request or a mistake must end without touching the terminal.
constexpr pc::Option kOptions[] = {pc::kCp437Option, pc::kHelpOption, pc::kVersionOption};

constexpr pc::CommandDescription kCommand = {
    .name = "marrowlight-intro",
    .version = SCENE_VERSION,
    .summary = "Play the Marrowlight art group's 320 x 200 VGA intro: in a window where a display\n"
               "is named (DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER), otherwise in this\n"
               "terminal in half-block cells. Any key ends it.\n",
    .options = kOptions,
    .details =
        "Files written: none.\n"
        "\n"
        "Exit status:\n"
        "  0    ended by a key\n"
        "  1    neither a display nor an interactive terminal, or standard output could\n"
        "       not be written\n"
        "  2    a mistake on the command line\n"
        "  8    not enough memory for the picture\n"
        "  101  the credits could not be written\n"
        "  203  not enough memory for the font\n"
        "  255  ended by Ctrl+C or by closing the window, or the terminal went away\n",
};

}  // namespace

int main(int argc, char** argv) {
  const pc::CommandLine command_line =
      pc::ParseCommandLine(kCommand.options, pc::ArgumentsAfterName(argc, argv));
  // An empty result means the program is to run; a code of 0 is also a value and ends it here.
  if (const auto code = pc::AnswerCommandLine(kCommand, command_line)) return *code;
  return pc::StartVgaProgram("intro", IntroMain,
                             pc::TerminalOptions{.cp437 = command_line.Has(pc::kCp437Option)});
}
