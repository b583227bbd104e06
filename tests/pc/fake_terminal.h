// A terminal for the terminal hosts' tests: it records every byte it takes, replays events at
// virtual times (bytes, signals, resizes, the terminal going away) and keeps a virtual clock that
// a wait advances. It takes what is written at once, or - as a slow terminal - at a rate of so
// many bytes a second of the virtual clock: a Write then moves the clock on until all is taken,
// as a real one would hold the program, and what Send hands over goes out as waits move it on. Typed bytes join an input queue that waits read as far as they are allowed;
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
#include <vector>

#include "pc/host/terminal_io/terminal.h"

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

  // From now on the terminal takes bytes_per_second of what it is given (0: all at once).
  FakeTerminal& TakeAt(std::size_t bytes_per_second) {
    rate_ = bytes_per_second;
    return *this;
  }

  pc::Micros Now() override { return now_; }
  pc::TerminalSize Size() const override { return size_; }
  void Write(std::string_view bytes) override {
    Give(bytes);
    if (Sending()) MoveOn(DrainedAt());
  }
  void Send(std::string_view bytes) override {
    if (gone_) return;
    sends_.push_back({std::string(bytes), Sending() ? -1 : now_ - idle_since_});
    Give(bytes);
  }
  bool Sending() const override { return !unsent_.empty(); }
  bool DropUnsent() override {
    const bool dropped = Sending();
    unsent_.clear();
    return dropped;
  }
  pc::TerminalEvents Wait(pc::Micros deadline, std::size_t read_limit) override {
    for (;;) {
      if (read_limit > 0 && !unread_.empty()) return Read(read_limit, {});
      const pc::Micros next_at = pending_.empty() ? pc::kNoDeadline : pending_.front().at;
      if (Sending() && DrainedAt() <= std::min(deadline, next_at)) {
        MoveOn(DrainedAt());
        return {};
      }
      if (pending_.empty() || next_at > deadline) break;
      Pending next = std::move(pending_.front());
      pending_.pop_front();
      MoveOn(next.at);
      if (next.resize) size_ = *next.resize;
      if (next.events.gone) Vanish();
      unread_.append(next.events.bytes.begin(), next.events.bytes.end());
      const pc::TerminalEvents& e = next.events;
      if (e.interrupt || e.redraw || e.terminate_signal != 0 || e.gone) {
        return Read(read_limit, std::move(next.events));
      }
    }
    if (deadline == pc::kNoDeadline) {
      Vanish();
      pc::TerminalEvents hang_up;
      hang_up.gone = true;
      return hang_up;
    }
    MoveOn(deadline);
    return {};
  }
  bool Gone() const override { return gone_; }
  void Restore() override {
    ++restores_;
    Write(kRestoredMark);
  }

  // What the terminal has taken so far.
  const std::string& Written() const { return written_; }
  int Restores() const { return restores_; }
  // What each Send handed over, and how long the terminal had then been idle, having taken all
  // it was given (-1: it was still taking some). Idle times count from when a slow terminal
  // last drained.
  struct Handed {
    std::string bytes;
    pc::Micros idle;
  };
  const std::vector<Handed>& Sends() const { return sends_; }
  // Forgets what was written so far, so a test can look at what comes next.
  void ClearWritten() { written_.clear(); }
  // Bytes typed that no wait has read: what the shell would get after the program.
  const std::string& Unread() const { return unread_; }

 private:
  void Vanish() {
    gone_ = true;
    unsent_.clear();
  }
  void Give(std::string_view bytes) {
    if (gone_) return;
    if (rate_ == 0) {
      written_ += bytes;
      return;
    }
    if (!Sending()) {
      busy_since_ = now_;
      taken_ = 0;
    }
    unsent_ += bytes;
  }
  // When the terminal will have taken the last of what it was given.
  pc::Micros DrainedAt() const {
    const std::size_t total = taken_ + unsent_.size();
    return busy_since_ + static_cast<pc::Micros>((total * 1'000'000 + rate_ - 1) / rate_);
  }
  // Moves the clock on (never back), the terminal taking what it can meanwhile.
  void MoveOn(pc::Micros to) {
    now_ = std::max(now_, to);
    if (!Sending()) return;
    const auto can = static_cast<std::size_t>((now_ - busy_since_) * rate_ / 1'000'000);
    const std::size_t count = std::min(can - std::min(can, taken_), unsent_.size());
    if (count == unsent_.size()) idle_since_ = DrainedAt();
    written_.append(unsent_, 0, count);
    unsent_.erase(0, count);
    taken_ += count;
  }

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
  std::size_t rate_ = 0;
  std::string unsent_;         // given, not taken yet
  pc::Micros busy_since_ = 0;  // when the terminal began taking unsent_
  std::size_t taken_ = 0;      // taken since then
  pc::Micros idle_since_ = 0;  // when the terminal last took the last of what it was given
  std::vector<Handed> sends_;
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
