// Telnet commands out of the input, data escaped for the output; see telnet.h.
#include "pc/host/door/telnet.h"

namespace pc {
namespace {

// Separates telnet commands from data in both directions. Feed runs each received byte through a
// state machine whose state outlives the call, so one TelnetInput must see a connection's bytes in
// order. TelnetEscape keeps no state and treats each call's data by itself.
constexpr std::uint8_t kSe = 240;  // end of subnegotiation
constexpr std::uint8_t kSb = 250;  // start of subnegotiation
constexpr std::uint8_t kWill = 251;
constexpr std::uint8_t kDont = 254;
constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kLineFeed = 10;

}  // namespace

void TelnetInput::Feed(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out) {
  for (const std::uint8_t byte : bytes) {
    switch (state_) {
      case State::Data:
        if (byte == kTelnetIac) {
          state_ = State::Command;
          break;
        }
        // The carriage return was already passed on, so its partner is dropped, even if it comes
        // in the next read: 13 10 65 gives 13 65.
        if (after_carriage_return_ && (byte == kLineFeed || byte == 0)) {
          after_carriage_return_ = false;
          break;
        }
        after_carriage_return_ = byte == kCarriageReturn;
        out.push_back(byte);
        break;
      case State::Command:
        if (byte == kTelnetIac) {
          after_carriage_return_ = false;
          out.push_back(byte);  // IAC IAC: a data byte 255
          state_ = State::Data;
        } else if (byte >= kWill && byte <= kDont) {
          // One option byte follows and is swallowed: 255 251 1 65 gives just 65.
          state_ = State::Option;
        } else if (byte == kSb) {
          state_ = State::Subnegotiation;
        } else {
          state_ = State::Data;  // a two-byte command: NOP, AYT, GA, a lone SE ...
        }
        break;
      case State::Option: state_ = State::Data; break;
      case State::Subnegotiation:
        if (byte == kTelnetIac) state_ = State::SubnegotiationIac;
        break;
      case State::SubnegotiationIac:
        // Only IAC SE ends the block; a doubled 255 inside it leads back to skipping.
        state_ = byte == kSe ? State::Data : State::Subnegotiation;
        break;
    }
  }
}

std::string TelnetEscape(std::string_view data) {
  std::string out;
  out.reserve(data.size() + data.size() / 16);
  for (std::size_t i = 0; i < data.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(data[i]);
    out += data[i];
    if (byte == kTelnetIac) out += data[i];
    // 13 10 passes unchanged, while 13 65 becomes 13 0 65; a carriage return that ends the data
    // also gets the NUL.
    if (byte == kCarriageReturn && (i + 1 == data.size() || data[i + 1] != '\n')) out += '\0';
  }
  return out;
}

}  // namespace pc
