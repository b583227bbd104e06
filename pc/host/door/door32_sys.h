// The BBS drop file a door is started with: DOOR32.SYS, revision 1, eleven lines of text.
//
//   line  field                                  used here
//   1     comm type: 0 local, 1 serial, 2 telnet  0: standard input and output; 2: the socket
//   2     comm or socket handle                   the inherited socket's descriptor (type 2)
//   3     baud rate                               -
//   4     BBS software name and version           -
//   5     user record number                      -
//   6     user's real name                        -
//   7     user's handle                           -
//   8     security level                          -
//   9     minutes left this call                  ends the door when they run out
//   10    emulation: 0 ASCII, 1 ANSI, 2 Avatar,   0: plain ASCII; 1 and up: CP437 with ANSI
//         3 RIP, 4 Max Graphics                   colours (every such client speaks ANSI)
//   11    node number                             -
//
// Lines end in CR LF or LF; surrounding blanks are ignored. The parser is pure and takes any
// bytes: it accepts exactly the files it can act on and names the line of any other.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pc {

struct DropFile {
  enum class Comm { Local, Telnet };
  Comm comm = Comm::Local;
  int socket_handle = -1;  // for Telnet
  int minutes_left = 0;
  bool ansi = false;  // emulation 1 or higher
  int node = 0;
};

struct DropFileResult {
  std::optional<DropFile> drop_file;
  std::string error;  // when drop_file is empty: what is wrong, naming the line
};

// The longest drop file read; a real one has a few hundred bytes.
inline constexpr std::size_t kMaxDropFileBytes = 4096;

DropFileResult ParseDoor32Sys(std::string_view text);

}  // namespace pc
