// A terminal for the terminal hosts' tests: it records every byte written, replays events at
// virtual times (bytes, signals, resizes, the terminal going away) and keeps a virtual clock that
// a wait advances. Typed bytes join an input queue that waits read as far as they are allowed;
// what is left there is what the shell would read next. Waiting with no deadline once every event
// is used up is a hang-up, so a program that waits for more than the test gives ends instead of
// hanging.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "pc/host/terminal/terminal.h"

namespace host_test {

inline constexpr std::string_view kRestoredMark = "<restored>";

class FakeTerminal : public pc::Terminal {
 public:
  explicit FakeTerminal(pc::TerminalSize size) : size_(size) {}

  // Events that a wait reaching the time returns. A resize takes effect with them.
  FakeTerminal& At(pc::Micros at, pc::TerminalEvents events,
                   std::optional<pc::TerminalSize> resize = std::nullopt) {
    pending_.push_back({at, std::move(events), resize});
    return *this;
  }
  FakeTerminal& TypeAt(pc::Micros at, std::string_view bytes) {
    pc::TerminalEvents events;
    events.bytes.assign(bytes.begin(), bytes.end());
    return At(at, std::move(events));
  }
  FakeTerminal& ResizeAt(pc::Micros at, pc::TerminalSize size) {
    pc::TerminalEvents events;
    events.redraw = true;
    return At(at, std::move(events), size);
  }

  pc::Micros Now() override { return now_; }
  pc::TerminalSize Size() const override { return size_; }
  void Write(std::string_view bytes) override {
    if (gone_) return;
    written_ += bytes;
    ++writes_;
  }
  pc::TerminalEvents Wait(pc::Micros deadline, std::size_t read_limit) override {
    for (;;) {
      if (read_limit > 0 && !unread_.empty()) return Read(read_limit, {});
      if (pending_.empty() || pending_.front().at > deadline) break;
      Pending next = std::move(pending_.front());
      pending_.pop_front();
      if (next.at > now_) now_ = next.at;
      if (next.resize) size_ = *next.resize;
      gone_ = gone_ || next.events.gone;
      unread_.append(next.events.bytes.begin(), next.events.bytes.end());
      const pc::TerminalEvents& e = next.events;
      if (e.interrupt || e.redraw || e.terminate_signal != 0 || e.gone) {
        return Read(read_limit, std::move(next.events));
      }
    }
    if (deadline == pc::kNoDeadline) {
      gone_ = true;
      pc::TerminalEvents hang_up;
      hang_up.gone = true;
      return hang_up;
    }
    if (deadline > now_) now_ = deadline;
    return {};
  }
  bool Gone() const override { return gone_; }
  void Restore() override {
    ++restores_;
    if (!gone_) written_ += kRestoredMark;
  }

  const std::string& Written() const { return written_; }
  int Writes() const { return writes_; }
  int Restores() const { return restores_; }
  // Forgets what was written so far, so a test can look at what comes next.
  void ClearWritten() { written_.clear(); }
  // Bytes typed that no wait has read: what the shell would get after the program.
  const std::string& Unread() const { return unread_; }

 private:
  // The signals of an event, with as many typed bytes as the wait may read.
  pc::TerminalEvents Read(std::size_t read_limit, pc::TerminalEvents events) {
    const std::size_t count = std::min(read_limit, unread_.size());
    events.bytes.assign(unread_.begin(), unread_.begin() + static_cast<std::ptrdiff_t>(count));
    unread_.erase(0, count);
    return events;
  }

  struct Pending {
    pc::Micros at;
    pc::TerminalEvents events;
    std::optional<pc::TerminalSize> resize;
  };

  pc::TerminalSize size_;
  pc::Micros now_ = 0;
  std::deque<Pending> pending_;
  std::string written_;
  std::string unread_;
  int writes_ = 0;
  int restores_ = 0;
  bool gone_ = false;
};

// How many times the text occurs in the bytes.
inline int Occurrences(std::string_view bytes, std::string_view text) {
  int count = 0;
  for (std::size_t at = bytes.find(text); at != std::string_view::npos;
       at = bytes.find(text, at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace host_test
