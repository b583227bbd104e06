// DOOR32.SYS parsing; see door32_sys.h.
#include "pc/host/door/door32_sys.h"

#include <charconv>
#include <vector>

namespace pc {
namespace {

// Turns the text of a drop file into a DropFile, or into an error that names the offending line.
// The text is first checked as a whole, then cut into trimmed views of the caller's buffer, and
// the fields are read from top to bottom, so the first bad line is the one reported. Lines past
// the eleventh are ignored.
constexpr int kLines = 11;

std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty() && static_cast<int>(lines.size()) < kLines) {
    const std::size_t end = text.find('\n');
    lines.push_back(Trim(text.substr(0, end)));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The whole text must be one decimal number from low to high: "12x" fails because parsing stops
// before the end, and an empty or overflowing text fails through the error code.
std::optional<int> Number(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

DropFileResult Refuse(int line, std::string_view what) {
  return {std::nullopt, "line " + std::to_string(line) + ": " + std::string(what)};
}

}  // namespace

DropFileResult ParseDoor32Sys(std::string_view text) {
  // RunDoor reads one byte more than the limit, so an overlong file shows up here instead of being
  // cut silently.
  if (text.size() > kMaxDropFileBytes) return {std::nullopt, "longer than a drop file can be"};
  if (text.find('\0') != std::string_view::npos) return {std::nullopt, "not a text file"};
  const std::vector<std::string_view> lines = Lines(text);
  if (static_cast<int>(lines.size()) < kLines) {
    return Refuse(static_cast<int>(lines.size()) + 1, "missing (a DOOR32.SYS file has 11 lines)");
  }
  DropFile drop_file;
  const auto comm = Number(lines[0], 0, 2);
  if (!comm) return Refuse(1, "the comm type is not 0, 1 or 2");
  if (*comm == 1) return Refuse(1, "serial connections (comm type 1) are not supported");
  drop_file.comm = *comm == 2 ? DropFile::Comm::Telnet : DropFile::Comm::Local;
  if (drop_file.comm == DropFile::Comm::Telnet) {
    const auto handle = Number(lines[1], 0, 1 << 20);
    if (!handle) return Refuse(2, "the socket handle is not a descriptor number");
    drop_file.socket_handle = *handle;
  }
  const auto minutes = Number(lines[8], 0, 1 << 20);
  if (!minutes) return Refuse(9, "the minutes left are not a number");
  drop_file.minutes_left = *minutes;
  const auto emulation = Number(lines[9], 0, 4);
  if (!emulation) return Refuse(10, "the emulation is not 0 to 4");
  drop_file.ansi = *emulation >= 1;
  const auto node = Number(lines[10], 0, 1 << 20);
  if (!node) return Refuse(11, "the node is not a number");
  drop_file.node = *node;
  return {drop_file, {}};
}

}  // namespace pc
