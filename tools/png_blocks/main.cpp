// png_blocks: checks the intro's indexed PNG files and writes them as its three constant blocks.
//
//   png_blocks palette.png picture.png font.png intro_assets.h intro_assets.cpp
//   png_blocks --check palette.png picture.png font.png
//
// Exit status 0 on success, 1 when a file is refused or cannot be read or written, 2 on a wrong
// command line. A refusal is one line on standard error: "file: what is wrong, and where".
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/png_blocks/asset_error.h"
#include "tools/png_blocks/block_source.h"
#include "tools/png_blocks/intro_blocks.h"
#include "tools/tool_files/tool_files.h"

namespace {

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

int Usage() {
  std::cerr << "usage: png_blocks palette.png picture.png font.png out.h out.cpp\n"
               "       png_blocks --check palette.png picture.png font.png\n";
  return kExitUsage;
}

struct LoadedFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const bool check_only = args.size() == 4 && args[0] == "--check";
  if (!check_only && args.size() != 5) return Usage();
  const std::size_t first_png = check_only ? 1 : 0;

  std::vector<LoadedFile> files;
  for (std::size_t i = first_png; i < first_png + 3; ++i) {
    std::optional<std::vector<std::uint8_t>> bytes = tool_files::ReadFile(args[i]);
    if (!bytes) {
      std::cerr << "png_blocks: cannot read " << args[i] << "\n";
      return kExitRefused;
    }
    files.push_back({std::filesystem::path(args[i]).filename().string(), std::move(*bytes)});
  }

  png_blocks::IntroBlocks blocks;
  try {
    blocks = png_blocks::ConvertIntroAssets({files[0].name, files[0].bytes},
                                            {files[1].name, files[1].bytes},
                                            {files[2].name, files[2].bytes});
  } catch (const png_blocks::AssetError& refusal) {
    std::cerr << refusal.what() << "\n";
    return kExitRefused;
  }
  if (check_only) return 0;

  const std::string sources = files[0].name + ", " + files[1].name + " and " + files[2].name;
  const std::string& header_path = args[3];
  const std::string& source_path = args[4];
  if (!tool_files::WriteFile(header_path, png_blocks::IntroAssetsHeader(sources)) ||
      !tool_files::WriteFile(source_path, png_blocks::IntroAssetsSource(blocks, sources))) {
    return kExitRefused;
  }
  return 0;
}
