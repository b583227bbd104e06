// The telnet protocol on a door's connection (RFC 854 and 855), as far as a door needs it. The
// caller's client sends option negotiations (IAC WILL/WONT/DO/DONT option), subnegotiations
// (IAC SB ... IAC SE, of any length: nothing of them is kept) and other commands among its keys:
// they are taken out, never read as keys. A data byte 255 arrives as IAC IAC. Enter arrives as CR LF or CR NUL: one CR. On the way
// out a 255 is doubled and a CR not followed by LF is sent as CR NUL, so nothing the screen holds
// reads as a command.
//
// TelnetInput is incremental (a command may be split across reads) and pure, so tables test it
// and a fuzzer feeds it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

inline constexpr std::uint8_t kTelnetIac = 255;

class TelnetInput {
 public:
  // Appends the data among the connection's bytes to out.
  void Feed(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out);

 private:
  enum class State : std::uint8_t { Data, Command, Option, Subnegotiation, SubnegotiationIac };
  State state_ = State::Data;
  bool after_carriage_return_ = false;  // a LF or NUL right after a CR is part of that Enter
};

// The data as it goes onto the connection.
std::string TelnetEscape(std::string_view data);

}  // namespace pc
