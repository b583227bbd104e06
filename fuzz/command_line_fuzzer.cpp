// Fuzzes the host's command-line reader and its answers with any arguments: the input split at
// NUL bytes, as the kernel hands argv over. Checks that a mistake is one line of printable ASCII
// (it goes to the terminal as it is), that every option read is one of the table's and has a
// value only if it takes one, and that the answer's exit code matches the request.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <vector>

#include "pc/command_line/command_help.h"
#include "pc/command_line/command_line.h"

namespace {

constexpr pc::Option kDoorOption = {"--door", "PATH", "run as a door"};
constexpr pc::Option kOptions[] = {pc::kHelpOption, pc::kVersionOption, kDoorOption};
constexpr pc::CommandDescription kCommand = {"fuzz", "0.0.0", "Fuzzes.\n", kOptions, ""};

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> arguments;
  for (std::size_t start = 0; start <= input.size();) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    arguments.push_back(input.substr(start, end - start));
    start = end + 1;
  }

  const pc::CommandLine command_line = pc::ParseCommandLine(kOptions, arguments);
  for (const unsigned char byte : command_line.mistake) Check(byte >= 0x20 && byte < 0x7F);
  Check(command_line.given.size() <= arguments.size());
  for (const pc::GivenOption& given : command_line.given) {
    Check(given.option >= std::begin(kOptions) && given.option < std::end(kOptions));
    Check(!given.option->value_name.empty() || given.value.empty());
  }

  static std::FILE* const sink = std::fopen("/dev/null", "w");
  const auto code = pc::AnswerCommandLine(kCommand, command_line, sink, sink);
  if (!command_line.mistake.empty()) {
    Check(code == pc::kUsageExitCode);
  } else if (command_line.Has(pc::kHelpOption) || command_line.Has(pc::kVersionOption)) {
    Check(code == 0);
  } else {
    Check(!code.has_value());
  }
  return 0;
}
