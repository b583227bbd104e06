// Whole-program runs on the scripted host for tests: run a program main in a fresh temporary
// directory, then look at its cells and its files.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "pc/host/scripted/scripted_host.h"
#include "pc/machine.h"
#include "pc/program_runner.h"
#include "pc/text/text_screen.h"

namespace test_support {

// A temporary directory that is the current directory while it lives.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    char pattern[] = "/tmp/scene-test-XXXXXX";
    path_ = mkdtemp(pattern);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TemporaryDirectory() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The characters of one screen row (1-based), columns first..last inclusive.
inline std::string RowText(const pc::TextScreen& screen, int row, int first = 1, int last = 80) {
  std::string text;
  for (int column = first; column <= last; ++column) {
    text += static_cast<char>(pc::CellCharacter(screen, pc::CellIndex(column, row)));
  }
  return text;
}

inline std::uint8_t AttributeAt(const pc::TextScreen& screen, int column, int row) {
  return pc::CellAttribute(screen, pc::CellIndex(column, row));
}

}  // namespace test_support
