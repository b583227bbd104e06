// ansi_crunch: checks an .ans screen and writes it as a crunched byte array in C++.
//
//   ansi_crunch --name TitleScreen title.ans title_screen.cpp title_screen.h
//   ansi_crunch --check title.ans [more.ans ...]
//
// Exit status 0 on success, 1 when an art file is refused or an output cannot be written,
// 2 on a wrong command line. Refusals are printed as "file:row:column: message".
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tools/ansi_crunch/ansi_art.h"
#include "tools/ansi_crunch/array_source.h"
#include "tools/ansi_crunch/crunch.h"
#include "tools/tool_files/tool_files.h"

namespace {

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

int Usage() {
  std::cerr << "usage: ansi_crunch --name NAME in.ans out.cpp out.h\n"
               "       ansi_crunch --check in.ans [more.ans ...]\n";
  return kExitUsage;
}

// The crunched screen of an art file, or nothing after printing why it is refused.
std::optional<std::vector<std::uint8_t>> CrunchArtFile(const std::string& path) {
  const auto file = tool_files::ReadFile(path);
  if (!file) {
    std::cerr << path << ": cannot read\n";
    return std::nullopt;
  }
  const ansi_crunch::ParsedArt art = ansi_crunch::ParseAnsiArt(*file);
  if (art.error) {
    std::cerr << ansi_crunch::FormatArtError(path, *art.error) << "\n";
    return std::nullopt;
  }
  return ansi_crunch::CrunchScreen(art.cells);
}

int Check(const std::vector<std::string>& paths) {
  int status = 0;
  for (const std::string& path : paths) {
    const auto crunched = CrunchArtFile(path);
    if (!crunched) {
      status = kExitRefused;
      continue;
    }
    std::cout << path << ": good, crunched to " << crunched->size() << " bytes\n";
  }
  return status;
}

int Generate(const std::string& name, const std::string& art_path, const std::string& source_path,
             const std::string& header_path) {
  if (!ansi_crunch::IsIdentifier(name)) {
    std::cerr << "ansi_crunch: --name " << name << " is not a C++ identifier\n";
    return kExitUsage;
  }
  const auto crunched = CrunchArtFile(art_path);
  if (!crunched) return kExitRefused;

  namespace fs = std::filesystem;
  const std::string art_name = fs::path(art_path).filename().string();
  const std::string header_include =
      fs::absolute(header_path)
          .lexically_relative(fs::absolute(source_path).parent_path())
          .generic_string();
  const bool written =
      tool_files::WriteFile(header_path,
                            ansi_crunch::ArrayHeader(name, crunched->size(), art_name)) &&
      tool_files::WriteFile(source_path,
                            ansi_crunch::ArrayDefinition(name, *crunched, art_name, header_include));
  return written ? 0 : kExitRefused;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 2 && args[0] == "--check") return Check({args.begin() + 1, args.end()});
  if (args.size() == 5 && args[0] == "--name") return Generate(args[1], args[2], args[3], args[4]);
  return Usage();
}
