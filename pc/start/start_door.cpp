// The drop file read, the connection opened, the program run; see start_door.h.
#include "pc/start/start_door.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "pc/clock.h"
#include "pc/host/door/door32_sys.h"
#include "pc/host/door/door_terminal.h"
#include "pc/host/terminal/terminal_text_host.h"
#include "pc/host/terminal_io/terminal_device.h"
#include "pc/host/terminal_io/terminal_run.h"
#include "pc/present/terminal/terminal_capabilities.h"

namespace pc {
namespace {

// How long a caller's terminal has to answer the size query; one that does not answer is 80 x 25.
constexpr Micros kSizeAnswerMicros = 1'500'000;

std::optional<std::string> ReadDropFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  text.resize(kMaxDropFileBytes + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

int Refuse(const char* program_name, const char* path, const std::string& why) {
  std::fprintf(stderr, "%s: %s: %s\n", program_name, path, why.c_str());
  return kBadDropFileExitCode;
}

bool IsSocket(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode);
}

}  // namespace

int StartDoor(const char* program_name, const char* drop_file_path, ProgramMain program) {
  const std::optional<std::string> text = ReadDropFile(drop_file_path);
  if (!text) return Refuse(program_name, drop_file_path, "cannot be read");
  const DropFileResult parsed = ParseDoor32Sys(*text);
  if (!parsed.drop_file) return Refuse(program_name, drop_file_path, parsed.error);
  const DropFile& drop_file = *parsed.drop_file;
  const bool telnet = drop_file.comm == DropFile::Comm::Telnet;
  if (telnet && !IsSocket(drop_file.socket_handle)) {
    return Refuse(program_name, drop_file_path,
                  "line 2: descriptor " + std::to_string(drop_file.socket_handle) +
                      " is not an open socket");
  }
  const int in_fd = telnet ? drop_file.socket_handle : STDIN_FILENO;
  const int out_fd = telnet ? drop_file.socket_handle : STDOUT_FILENO;

  ProgramEnd end;
  {
    TerminalDevice connection("\x1b[0m\r\n", in_fd, out_fd);
    DoorTerminal caller(connection, telnet, LimitsOf(drop_file));
    caller.QuerySize(kSizeAnswerMicros);
    // An ANSI caller gets the PC's own bytes and the ANSI.SYS colours, as a BBS client shows them;
    // any other, plain ASCII.
    const TerminalCaps caps = drop_file.ansi
                                  ? TerminalCaps{ColourDepth::k8, Charset::kCp437, {}}
                                  : TerminalCaps{ColourDepth::kNone, Charset::kAscii, {}};
    end = RunTextOnTerminal(caller, caps, program);
  }
  return EndTerminalRun(end);
}

}  // namespace pc
