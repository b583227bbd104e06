// The host's command line: the options a program's main() accepts, read into a value before any
// host starts, so that a request for help or a mistyped option never touches the terminal or
// opens a window. The programs' own code never sees the command line.
//
// Options are long options only, matched whole ("--version", never "--vers"). One that takes a
// value is given as "--name=VALUE" or "--name VALUE". "--" ends the options. The programs take no
// operands, so any other word is a mistake.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// One option in a program's table. Adding an option means adding one of these and naming it in
// the tables of the programs that accept it.
struct Option {
  std::string_view name;        // with its dashes: "--help"
  std::string_view value_name;  // empty for an option without a value, else its name in --help
  std::string_view summary;     // what it does, one line for --help
};

inline constexpr Option kHelpOption = {"--help", "", "show this help and exit"};
inline constexpr Option kVersionOption = {"--version", "", "show the version and exit"};
inline constexpr Option kCp437Option = {
    "--cp437", "", "send the terminal code page 437 and ANSI.SYS colours, as to a BBS client"};

struct GivenOption {
  const Option* option = nullptr;  // an entry of the table the command line was read with
  std::string value;                 // empty for an option without a value
};

struct CommandLine {
  std::vector<GivenOption> given;  // in the order given
  std::string mistake;  // the first thing that could not be read, as one printable line; or empty

  bool Has(const Option& option) const;
  // The value given with the option (the last, if it was given more than once).
  std::optional<std::string_view> ValueOf(const Option& option) const;
};

// Reads the arguments after the program's name against the options the program accepts.
// Reading stops at the first mistake, which names the offending argument with every byte outside
// printable ASCII written as \xHH, so that it can go to a terminal as it is.
CommandLine ParseCommandLine(std::span<const Option> accepted,
                             std::span<const std::string_view> arguments);

// The arguments of main() after the program's name.
std::vector<std::string_view> ArgumentsAfterName(int argc, const char* const* argv);

}  // namespace pc
