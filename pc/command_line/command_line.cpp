// Reading the host's options; see command_line.h.
#include "pc/command_line/command_line.h"

#include <algorithm>
#include <cstdio>

namespace pc {
namespace {

// The argument as it can be shown in a one-line message: printable ASCII as it is, every other
// byte (controls, escape sequences, UTF-8) as \xHH.
std::string Printable(std::string_view argument) {
  std::string shown;
  // Taking each byte as unsigned char keeps values from 0x80 up out of the negative range, so the
  // two UTF-8 bytes of an e-acute come out as \xC3\xA9.
  for (const unsigned char byte : argument) {
    if (byte >= 0x20 && byte < 0x7F) {
      shown += static_cast<char>(byte);
    } else {
      // Four characters of \xHH and the terminating NUL.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    }
  }
  return shown;
}

// The result points into the accepted table, and GivenOption keeps that pointer, so the table must
// outlive the CommandLine.
const Option* FindOption(std::span<const Option> accepted, std::string_view name) {
  const auto found = std::find_if(accepted.begin(), accepted.end(),
                                  [name](const Option& entry) { return entry.name == name; });
  return found == accepted.end() ? nullptr : &*found;
}

}  // namespace

bool CommandLine::Has(const Option& option) const {
  return std::any_of(given.begin(), given.end(),
                     [&option](const GivenOption& g) { return g.option->name == option.name; });
}

std::optional<std::string_view> CommandLine::ValueOf(const Option& option) const {
  // Searched from the back so that the last occurrence wins. The view refers to the string held in
  // given and lasts only as long as that entry; an option given without a value yields an empty
  // view, not nullopt.
  for (auto g = given.rbegin(); g != given.rend(); ++g) {
    if (g->option->name == option.name) return g->value;
  }
  return std::nullopt;
}

CommandLine ParseCommandLine(std::span<const Option> accepted,
                             std::span<const std::string_view> arguments) {
  CommandLine command_line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Must come before the prefix test below, which "--" would also pass, only to be looked up as
    // an option name. It is a mistake only when another word follows.
    if (argument == "--") {
      if (i + 1 < arguments.size()) {
        command_line.mistake = "unexpected argument '" + Printable(arguments[i + 1]) + "'";
      }
      break;
    }
    // A single dash with text after it, such as -h, is reported as an unknown option; a lone "-"
    // or an empty argument is an unexpected argument.
    if (!argument.starts_with("--")) {
      command_line.mistake = argument.starts_with("-") && argument.size() > 1
                                 ? "unknown option '" + Printable(argument) + "'"
                                 : "unexpected argument '" + Printable(argument) + "'";
      break;
    }
    // Splits at the first equals sign, so --name=a=b has the value a=b. Without one, find gives
    // npos and substr takes the whole argument as the name.
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const Option* option = FindOption(accepted, name);
    if (option == nullptr) {
      command_line.mistake = "unknown option '" + Printable(name) + "'";
      break;
    }
    GivenOption given{option, ""};
    if (option->value_name.empty()) {
      if (equals != std::string_view::npos) {
        command_line.mistake = "option '" + Printable(name) + "' takes no value";
        break;
      }
    } else if (equals != std::string_view::npos) {
      given.value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next argument is taken whatever it looks like, even if it begins with dashes;
      // advancing i keeps the loop from reading it again as an option.
      given.value = arguments[++i];
    } else {
      command_line.mistake =
          "option '" + Printable(name) + "' needs a value: " + Printable(name) + "=" +
          std::string(option->value_name);
      break;
    }
    command_line.given.push_back(std::move(given));
  }
  return command_line;
}

std::vector<std::string_view> ArgumentsAfterName(int argc, const char* const* argv) {
  // With argc 0 the range below would begin after its end. The views returned point into argv's
  // own strings.
  if (argc < 1) return {};
  return {argv + 1, argv + argc};
}

}  // namespace pc
