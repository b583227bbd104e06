// What a program says about itself on its command line: --help, --version and the one-line hint
// after a mistake, and the exit code that goes with each. A program's main() asks before it
// starts a host, so none of these ever changes the terminal's modes.
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pc/command_line/command_line.h"

namespace pc {

inline constexpr int kUsageExitCode = 2;

struct CommandDescription {
  std::string_view name;     // the command as installed, for the usage line and the messages
  std::string_view version;  // the package's version
  std::string_view summary;  // what the program is: lines ended by '\n'
  std::span<const Option> options;  // the options it accepts, in the order --help lists them
  std::string_view details;  // the further sections of --help (files, exit status), as written
};

// The usage line, the summary, the options with their summaries in one column, then the details.
std::string HelpText(const CommandDescription& command);

// "NAME VERSION" and a line end.
std::string VersionText(const CommandDescription& command);

// Answers a command line that holds a mistake or asks for help or the version, whichever comes
// first: the help or version on `out` and 0, or one line on `err` and kUsageExitCode. When `out`
// cannot be written, says so on `err` and returns 1. Returns nothing when the program is to run.
std::optional<int> AnswerCommandLine(const CommandDescription& command,
                                     const CommandLine& command_line, std::FILE* out = stdout,
                                     std::FILE* err = stderr);

}  // namespace pc
