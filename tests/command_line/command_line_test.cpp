// Reading the host's options, and what --help, --version and a mistake answer.
#include "pc/command_line/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "pc/command_line/command_help.h"

namespace {

// A table like a program's, with an option that takes a value.
constexpr pc::Option kDoorOption = {"--door", "PATH", "run as a door on the drop file PATH"};
// The order matters: the help test expects the options listed as they stand here.
constexpr pc::Option kOptions[] = {pc::kHelpOption, pc::kVersionOption, kDoorOption};

constexpr pc::CommandDescription kCommand = {
    .name = "demo",
    .version = "1.2.3",
    .summary = "Shows a demo.\n",
    .options = kOptions,
    .details = "Exit status:\n  0  fine\n",
};

// The arguments as one string, for a failing case's message.
std::string Joined(const std::vector<std::string_view>& arguments) {
  std::string joined;
  // The brackets make an empty argument visible, as [], and show where one holding spaces ends.
  for (const std::string_view argument : arguments) joined += "[" + std::string(argument) + "]";
  return joined;
}

// The options read, as "name" or "name=value", then "!" and the mistake if there was one.
std::string Read(std::vector<std::string_view> arguments) {
  const pc::CommandLine command_line = pc::ParseCommandLine(kOptions, arguments);
  std::string shown;
  for (const pc::GivenOption& given : command_line.given) {
    if (!shown.empty()) shown += " ";
    shown += std::string(given.option->name);
    // The equals sign depends on the option taking a value, not on the value's length, so an empty
    // value still shows, as "--door=".
    if (!given.option->value_name.empty()) shown += "=" + given.value;
  }
  // No space goes before the mark, so "--help" followed by an unknown "--vers" reads
  // "--help!unknown option '--vers'".
  if (!command_line.mistake.empty()) shown += "!" + command_line.mistake;
  return shown;
}

// Each expected string holds both the options accepted and the mistake, so a case also proves that
// options before a mistake are kept and that nothing after it is read.
TEST(CommandLineTest, ReadsOptionsAndNamesTheFirstMistake) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string expected;
  };
  const Case cases[] = {
      {{}, ""},
      {{"--help"}, "--help"},
      {{"--version", "--help"}, "--version --help"},
      {{"--door=/bbs/door32.sys"}, "--door=/bbs/door32.sys"},
      {{"--door", "/bbs/door32.sys", "--help"}, "--door=/bbs/door32.sys --help"},
      {{"--door="}, "--door="},
      {{"--door", "--help"}, "--door=--help"},  // the value is the next word, whatever it is
      {{"--"}, ""},
      // Mistakes: reading stops at the first.
      {{"--bogus", "--help"}, "!unknown option '--bogus'"},
      {{"--help", "--vers"}, "--help!unknown option '--vers'"},
      {{"--HELP"}, "!unknown option '--HELP'"},
      {{"-h"}, "!unknown option '-h'"},
      {{"--bogus=1"}, "!unknown option '--bogus'"},
      {{"--help=yes"}, "!option '--help' takes no value"},
      {{"--door"}, "!option '--door' needs a value: --door=PATH"},
      {{"file.txt"}, "!unexpected argument 'file.txt'"},
      {{"-"}, "!unexpected argument '-'"},
      {{""}, "!unexpected argument ''"},
      {{"--", "--help"}, "!unexpected argument '--help'"},
      // What the mistake shows is printable ASCII, whatever the argument holds.
      {{"--\x1b]0;owned\x07"}, "!unknown option '--\\x1B]0;owned\\x07'"},
      {{"caf\xc3\xa9"}, "!unexpected argument 'caf\\xC3\\xA9'"},
      {{"--x\x7f\n"}, "!unknown option '--x\\x7F\\x0A'"},
  };
  // EXPECT rather than ASSERT lets the remaining cases run after a failure.
  for (const Case& c : cases) EXPECT_EQ(Read(c.arguments), c.expected) << Joined(c.arguments);
}

TEST(CommandLineTest, HasFindsAGivenOptionByName) {
  const std::vector<std::string_view> arguments = {"--door", "x"};
  // Here "x" is taken as the value of --door, so the line parses without a mistake and holds just
  // one option.
  const pc::CommandLine command_line = pc::ParseCommandLine(kOptions, arguments);
  EXPECT_TRUE(command_line.Has(kDoorOption));
  EXPECT_FALSE(command_line.Has(pc::kHelpOption));
}

TEST(CommandLineTest, ArgumentsAfterNameSkipTheProgramsName) {
  // Laid out as main receives it, with a closing null that the count of 3 leaves out.
  const char* argv[] = {"demo", "--help", "x", nullptr};
  EXPECT_EQ(pc::ArgumentsAfterName(3, argv), (std::vector<std::string_view>{"--help", "x"}));
  // A count of 0 means there is not even a program name to skip, and the result must still be
  // empty.
  EXPECT_TRUE(pc::ArgumentsAfterName(0, argv).empty());
}

TEST(CommandHelpTest, HelpListsTheOptionsInOneColumnBetweenSummaryAndDetails) {
  // The longest entry, "--door=PATH" with 11 characters, sets the column: shorter ones are padded
  // to 11, and two spaces follow before the description.
  EXPECT_EQ(pc::HelpText(kCommand),
            "Usage: demo [OPTION]...\n"
            "Shows a demo.\n"
            "\n"
            "Options:\n"
            "  --help       show this help and exit\n"
            "  --version    show the version and exit\n"
            "  --door=PATH  run as a door on the drop file PATH\n"
            "\n"
            "Exit status:\n"
            "  0  fine\n");
  EXPECT_EQ(pc::VersionText(kCommand), "demo 1.2.3\n");
}

// What AnswerCommandLine writes on each stream, and its exit code.
struct Answer {
  // Empty means the program should go on and run; a number is the exit code to finish with.
  std::optional<int> code;
  std::string out;
  std::string err;
};

// Reads back everything written to the stream and closes it, so the stream can't be used
// afterwards.
std::string Contents(std::FILE* stream) {
  // Going from writing to reading on one stream needs a reposition in between, and reading has to
  // start at the first byte.
  std::rewind(stream);
  std::string text;
  // c is an int so that EOF stays distinct from a byte of 0xFF.
  for (int c; (c = std::fgetc(stream)) != EOF;) text += static_cast<char>(c);
  std::fclose(stream);
  return text;
}

Answer AnswerFor(std::vector<std::string_view> arguments) {
  // Temporary files take the place of the output and error streams, so the text of each can be
  // checked separately; they are removed when Contents closes them.
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  const auto code = pc::AnswerCommandLine(kCommand, pc::ParseCommandLine(kOptions, arguments),
                                          out, err);
  return {code, Contents(out), Contents(err)};
}

// Of --help and --version, the one given first is answered and the other ignored. A mistake
// outranks both, even after a valid --help: the code is 2, the message goes to the error stream
// and the output stream stays empty.
TEST(CommandHelpTest, AnswersHelpVersionAndMistakesAndLetsEverythingElseRun) {
  struct Case {
    std::vector<std::string_view> arguments;
    Answer expected;
  };
  const Case cases[] = {
      {{}, {std::nullopt, "", ""}},
      {{"--door", "x"}, {std::nullopt, "", ""}},
      {{"--version"}, {0, "demo 1.2.3\n", ""}},
      {{"--door=x", "--help", "--version"}, {0, pc::HelpText(kCommand), ""}},
      {{"--version", "--help"}, {0, "demo 1.2.3\n", ""}},
      {{"--help", "--bogus"}, {2, "", "demo: unknown option '--bogus' (try 'demo --help')\n"}},
      {{"x"}, {2, "", "demo: unexpected argument 'x' (try 'demo --help')\n"}},
  };
  for (const Case& c : cases) {
    const Answer answer = AnswerFor(c.arguments);
    // Comparing the members one by one shows which of the code and the two streams differs.
    EXPECT_EQ(answer.code, c.expected.code) << Joined(c.arguments);
    EXPECT_EQ(answer.out, c.expected.out) << Joined(c.arguments);
    EXPECT_EQ(answer.err, c.expected.err) << Joined(c.arguments);
  }
}

}  // namespace
