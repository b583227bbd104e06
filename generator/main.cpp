// The generator program: its command line, then its main routine on the emulated PC, shown in
// the user's terminal or in a window, or run as a BBS door for a caller.
#include <string>

#include "generator/app/program_sequence.h"
#include "pc/command_line/command_help.h"
#include "pc/command_line/command_line.h"
#include "pc/start/start_door.h"
#include "pc/start/start_text_program.h"

namespace {

// The option tables below and the lookup in main share this one object, so the spelling that is
// parsed is also the one asked for.
constexpr pc::Option kDoorOption = {
    "--door", "FILE", "run as a BBS door for the caller a DOOR32.SYS drop file names"};
#if SCENE_WITH_WINDOW
constexpr pc::Option kWindowOption = {
    "--window", "", "show the screen in a window of its own, drawn as a VGA draws text"};
constexpr pc::Option kTerminalOption = {
    "--terminal", "", "show the screen in this terminal even where a display is named"};
// The order of the other options is the same in both tables; a build without window support has
// neither --window nor --terminal, and main must then not name them, hence the matching #if there.
constexpr pc::Option kOptions[] = {kWindowOption,    kTerminalOption,   pc::kCp437Option,
                                   kDoorOption,      pc::kHelpOption,   pc::kVersionOption};
#else
constexpr pc::Option kOptions[] = {pc::kCp437Option, kDoorOption, pc::kHelpOption,
                                   pc::kVersionOption};
#endif

// Parsing takes its options from this description, and AnswerCommandLine gets the whole of it. The
// file names and exit statuses in the details are plain text, so a change to either in the program
// has to be repeated here by hand.
constexpr pc::CommandDescription kCommand = {
    .name = "marrowlight-generator",
    .version = SCENE_VERSION,
    .summary = "Fill in an application to the Marrowlight art group on an 80 x 25 colour text\n"
               "screen, in this terminal (or a window where there is no terminal but a\n"
               "display), and save it in the current directory.\n",
    .options = kOptions,
    .details =
        "Files written in the current directory:\n"
        "  XX-ROLE.APP  the application: XX is the abbreviation given at the end, ROLE one\n"
        "               of ANSI, CODER, MOD, VGA, LIT and COUR. It is code page 437 text;\n"
        "               read it with: iconv -f CP437 -t UTF-8 XX-ROLE.APP\n"
        "  file_id.diz  its one-line description\n"
        "\n"
        "Exit status:\n"
        "  0    the application was saved\n"
        "  1    neither a terminal nor a window to show the screen in, standard output\n"
        "       could not be written, or the --door drop file cannot be used\n"
        "  2    a mistake on the command line\n"
        "  3    saving failed: path not found\n"
        "  4    saving failed: too many open files\n"
        "  5    saving failed: access denied\n"
        "  101  saving failed: disk full or write error\n"
        "  255  ended by Ctrl+C, or the terminal went away (as a door: the caller hung\n"
        "       up, typed no key for 10 minutes or ran out of time)\n"
        "\n"
        "The keys are in the manual: man 6 marrowlight-generator\n",
};

}  // namespace

int main(int argc, char** argv) {
  const pc::CommandLine command_line =
      pc::ParseCommandLine(kCommand.options, pc::ArgumentsAfterName(argc, argv));
  // The test is whether there is a code at all, not its value, so an answer with code 0 also ends
  // the run here, before a door or screen is started.
  if (const auto code = pc::AnswerCommandLine(kCommand, command_line)) return *code;
  const pc::TerminalOptions terminal{.cp437 = command_line.Has(pc::kCp437Option)};
  // The door is decided first and returns, so with --door the window, terminal and code page 437
  // choices have no effect.
  if (const auto drop_file = command_line.ValueOf(kDoorOption)) {
    // The temporary string gives the file name its terminating NUL and lives until StartDoor
    // returns. The command name needs no copy because it points at a literal, which ends in a NUL
    // already.
    return pc::StartDoor(kCommand.name.data(), std::string(*drop_file).c_str(), GeneratorMain);
  }
  pc::TextScreenChoice choice = pc::TextScreenChoice::kAutomatic;
#if SCENE_WITH_WINDOW
  if (command_line.Has(kWindowOption)) choice = pc::TextScreenChoice::kWindow;
  // Tested after --window, so the terminal wins if both options are set, in whichever order they
  // were typed.
  if (command_line.Has(kTerminalOption)) choice = pc::TextScreenChoice::kTerminal;
#endif
  // GeneratorMain is handed over as a function rather than called here, and what the starter
  // returns becomes the exit status.
  return pc::StartTextProgram("generator", GeneratorMain, choice, terminal);
}
