// Help, version and mistake texts; see command_help.h.
#include "pc/command_line/command_help.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pc {
namespace {

// HelpText calls this in both of its passes, so the width it measures and the text it prints
// cannot differ. An option without a value gives its bare name, one with a value gives
// name=VALUE_NAME.
std::string OptionColumn(const Option& option) {
  std::string column(option.name);
  if (!option.value_name.empty()) column += "=" + std::string(option.value_name);
  return column;
}

// Writes the whole text, then flushes; false when any of it did not reach the stream.
bool WriteAll(std::FILE* stream, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

}  // namespace

std::string HelpText(const CommandDescription& command) {
  std::string text = "Usage: " + std::string(command.name) + " [OPTION]...\n";
  text += command.summary;
  text += "\nOptions:\n";
  // A first pass finds the widest option text, so the resize in the second only ever pads and
  // never cuts. With --help (6 characters) and --version (9), --help gets three blanks before the
  // two that separate it from its summary.
  std::size_t width = 0;
  for (const Option& option : command.options) {
    width = std::max(width, OptionColumn(option).size());
  }
  for (const Option& option : command.options) {
    std::string column = OptionColumn(option);
    column.resize(width, ' ');
    text += "  " + column + "  " + std::string(option.summary) + "\n";
  }
  if (!command.details.empty()) {
    text += "\n";
    text += command.details;
  }
  return text;
}

std::string VersionText(const CommandDescription& command) {
  return std::string(command.name) + " " + std::string(command.version) + "\n";
}

std::optional<int> AnswerCommandLine(const CommandDescription& command,
                                     const CommandLine& command_line, std::FILE* out,
                                     std::FILE* err) {
  const std::string name(command.name);
  // Tested before the options: the parser keeps what it read ahead of a mistake, so --help
  // followed by an unknown option still ends here with kUsageExitCode.
  if (!command_line.mistake.empty()) {
    WriteAll(err, name + ": " + command_line.mistake + " (try '" + name + " --help')\n");
    return kUsageExitCode;
  }
  for (const GivenOption& given : command_line.given) {
    std::string text;
    // Compared by name, not by address, because a program's table may hold its own copy of
    // kHelpOption. The first of --help and --version in the order given is answered; other options
    // are passed over.
    if (given.option->name == kHelpOption.name) {
      text = HelpText(command);
    } else if (given.option->name == kVersionOption.name) {
      text = VersionText(command);
    } else {
      continue;
    }
    if (WriteAll(out, text)) return 0;
    WriteAll(err, name + ": cannot write to standard output: " + std::strerror(errno) + "\n");
    return 1;
  }
  return std::nullopt;
}

}  // namespace pc
