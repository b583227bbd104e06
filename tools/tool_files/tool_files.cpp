// Whole-file reading and writing for the converters; see tool_files.h.
#include "tools/tool_files/tool_files.h"

#include <fstream>
#include <iostream>
#include <iterator>

namespace tool_files {

// Moves whole files in binary mode, so line ends are not translated. An empty file reads as an
// empty vector, distinct from the nullopt of a failed open.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes buffered text, so a late write error shows in the stream state tested next.
  out.close();
  if (!out) std::cerr << path << ": cannot write\n";
  return static_cast<bool>(out);
}

}  // namespace tool_files
