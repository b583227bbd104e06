// The scripted test host; see scripted_host.h.
#include "pc/host/scripted/scripted_host.h"

namespace pc {

// Plays a scripted keyboard against a virtual clock and records what the program presents. The
// Type calls queue batches that are handed out one per wait, while the At calls file theirs under
// a time. WaitInput draws on both and is where the clock moves during a run.
ScriptedHost& ScriptedHost::Type(std::string_view codes) {
  batches_.push_back(Batch{std::string(codes)});
  return *this;
}

ScriptedHost& ScriptedHost::TypeExtended(std::uint8_t scan_code) {
  const char codes[2] = {0, static_cast<char>(scan_code)};
  // The length is given explicitly because the leading zero would end a C string.
  return Type(std::string_view(codes, 2));
}

ScriptedHost& ScriptedHost::TypeBreak() {
  batches_.push_back(Batch{{}, true});
  return *this;
}

ScriptedHost& ScriptedHost::TypeAt(Micros at_micros, std::string_view codes) {
  // Entries with the same time are delivered in the order they were added.
  timed_.emplace(at_micros, Batch{std::string(codes)});
  return *this;
}

ScriptedHost& ScriptedHost::TypeBreakAt(Micros at_micros) {
  timed_.emplace(at_micros, Batch{{}, true});
  return *this;
}

ScriptedHost& ScriptedHost::LimitTime(Micros limit_micros) {
  limit_ = limit_micros;
  return *this;
}

ScriptedHost& ScriptedHost::StartClockAt(Micros start_micros) {
  start_ = now_ = start_micros;
  return *this;
}

HostInput ScriptedHost::Typed(const Batch& batch) {
  HostInput input;
  if (batch.is_break) input.keys.push_back({KeyEvent::Kind::Break, 0});
  for (char c : batch.codes) {
    input.keys.push_back({KeyEvent::Kind::Character, static_cast<std::uint8_t>(c)});
  }
  return input;
}

// A queued batch comes first and costs no time, unless the wait is kBuffered. Otherwise the
// earliest timed entry due by the deadline is delivered, and failing that the clock jumps to the
// deadline.
HostInput ScriptedHost::WaitInput(Micros deadline, KeyWait keys) {
  if (keys != KeyWait::kBuffered && !batches_.empty()) {
    HostInput input = Typed(batches_.front());
    batches_.pop_front();
    return input;
  }
  HostInput input;
  const bool timed_first = !timed_.empty() && timed_.begin()->first <= deadline;
  if (timed_first) {
    // An overdue entry must not turn the clock back: at time 500, one set for 300 arrives at 500.
    if (timed_.begin()->first > now_) now_ = timed_.begin()->first;
    input = Typed(timed_.begin()->second);
    timed_.erase(timed_.begin());
  } else if (deadline == kNoDeadline) {
    throw ScriptExhausted("the program waits for a key that the script does not type");
  } else if (deadline > now_) {
    now_ = deadline;
  }
  // Measured from start_, so a late StartClockAt does not use up the limit.
  if (now_ - start_ > limit_) throw ScriptExhausted("the run took longer than the script allows");
  return input;
}

void ScriptedHost::PresentText(const TextScreen& screen) {
  ++present_count_;
  last_presented_ = screen;
}

void ScriptedHost::PresentVga(const VgaState& vga) {
  ++vga_present_count_;
  last_presented_vga_ = vga;
}

}  // namespace pc
