// The caller's terminal through the BBS's connection; see door_terminal.h.
#include "pc/host/door/door_terminal.h"

#include <algorithm>
#include <string>

namespace pc {
namespace {

// Save the cursor, go as far right and down as the terminal allows, report, restore.
// What one read takes while the size report is awaited.
constexpr std::size_t kQueryReadBytes = 256;
constexpr std::string_view kSizeQuery = "\x1b[s\x1b[999;999H\x1b[6n\x1b[u";
constexpr std::string_view kIdleMessage =
    "\x1b[0m\r\n\r\nNo key for 10 minutes: the door closes. Call again soon!\r\n";
constexpr std::string_view kTimeUpMessage =
    "\x1b[0m\r\n\r\nYour time on the board is up: the door closes.\r\n";

// Compares before adding, so a limit of kNoDeadline stays kNoDeadline instead of overflowing.
// Needs a to be zero or more, or the subtraction itself could overflow.
Micros AddSaturating(Micros a, Micros b) { return b >= kNoDeadline - a ? kNoDeadline : a + b; }

}  // namespace

// Tries each ESC [ in turn, so keys typed before the report do not hide it. ESC [ 25 ; 80 R fills
// numbers with {25, 80} and returns 80 columns by 25 rows. An incomplete report stays in the bytes
// and can match on a later call, once the rest has been appended.
std::optional<TerminalSize> TakeCursorReport(std::vector<std::uint8_t>& bytes) {
  for (std::size_t start = 0; start + 1 < bytes.size(); ++start) {
    if (bytes[start] != 0x1b || bytes[start + 1] != '[') continue;
    int numbers[2] = {0, 0};
    int index = 0;
    std::size_t at = start + 2;
    bool digits = false;
    for (; at < bytes.size() && at < start + 16; ++at) {
      const std::uint8_t byte = bytes[at];
      if (byte >= '0' && byte <= '9') {
        // The cap keeps a long run of digits from overflowing the int.
        numbers[index] = std::min(numbers[index] * 10 + (byte - '0'), 9999);
        digits = true;
      } else if (byte == ';' && index == 0 && digits) {
        index = 1;
        digits = false;
      } else {
        break;
      }
    }
    if (at < bytes.size() && bytes[at] == 'R' && index == 1 && digits) {
      bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                  bytes.begin() + static_cast<std::ptrdiff_t>(at + 1));
      return TerminalSize{numbers[1], numbers[0]};
    }
  }
  return std::nullopt;
}

DoorLimits LimitsOf(const DropFile& drop_file) {
  return {kDoorIdleLimit, Micros{drop_file.minutes_left} * 60 * 1000 * 1000};
}

DoorTerminal::DoorTerminal(Terminal& connection, bool telnet, DoorLimits limits)
    : connection_(connection),
      telnet_(telnet),
      limits_(limits),
      session_end_(AddSaturating(connection.Now(), limits.session_limit)),
      last_key_(connection.Now()) {}

// Reads through Receive rather than Wait, so the answer does not count as a key for the idle
// limit. Everything read gathers in typed_early_, which lets a report split over several reads be
// recognised. Without an answer size_ stays as it was.
void DoorTerminal::QuerySize(Micros wait_micros) {
  Write(kSizeQuery);
  const Micros until = Now() + wait_micros;
  while (!Gone() && Now() < until) {
    const TerminalEvents events = Receive(until, kQueryReadBytes);
    typed_early_.insert(typed_early_.end(), events.bytes.begin(), events.bytes.end());
    if (events.gone || events.terminate_signal != 0) return;
    if (const auto size = TakeCursorReport(typed_early_)) {
      size_ = *size;
      return;
    }
  }
}

void DoorTerminal::Write(std::string_view bytes) {
  if (Gone()) return;
  connection_.Write(telnet_ ? std::string_view(TelnetEscape(bytes)) : bytes);
}

TerminalEvents DoorTerminal::Receive(Micros deadline, std::size_t read_limit) {
  TerminalEvents events = connection_.Wait(deadline, read_limit);
  // Bytes that were nothing but telnet commands leave this empty, so Wait does not take them for a
  // key.
  if (telnet_ && !events.bytes.empty()) {
    std::vector<std::uint8_t> data;
    telnet_input_.Feed(events.bytes, data);
    events.bytes = std::move(data);
  }
  return events;
}

// Keys kept by QuerySize are handed out first, without touching the connection. Otherwise the wait
// ends at the earliest of the caller's deadline, the idle limit and the end of the session.
TerminalEvents DoorTerminal::Wait(Micros deadline, std::size_t read_limit) {
  if (!typed_early_.empty() && read_limit > 0) {
    TerminalEvents events;
    const auto taken = static_cast<std::ptrdiff_t>(std::min(read_limit, typed_early_.size()));
    events.bytes.assign(typed_early_.begin(), typed_early_.begin() + taken);
    typed_early_.erase(typed_early_.begin(), typed_early_.begin() + taken);
    last_key_ = Now();
    return events;
  }
  const Micros idle_end = AddSaturating(last_key_, limits_.idle_limit);
  TerminalEvents events = Receive(std::min({deadline, idle_end, session_end_}), read_limit);
  const Micros now = Now();
  // Bytes that arrive as a limit expires are still delivered; the limits are tested only when a
  // wait brought none.
  if (!events.bytes.empty()) {
    last_key_ = now;
  } else if (now >= session_end_) {
    End(kTimeUpMessage);
  } else if (now >= idle_end) {
    End(kIdleMessage);
  }
  events.gone = events.gone || ended_;
  return events;
}

void DoorTerminal::End(std::string_view why) {
  // The message must go out before ended_ is set, because Write does nothing once Gone() is true.
  Write(why);
  ended_ = true;
}

}  // namespace pc
