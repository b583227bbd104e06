// The scripted test host; see scripted_host.h.
#include "pc/host/scripted_host.h"

#include "pc/dos/heap.h"
#include "pc/machine.h"
#include "pc/vga/vga.h"

namespace pc {

// Plays scripted keys and breaks into the machine's own key queue and break request while a
// virtual clock stands in for real time. Building a host also resets the VGA state and the free
// heap size, so WithFreeHeap has to come after construction. During a run WaitInput delivers one
// batch or timed entry per call, or else moves the clock.
ScriptedHost::ScriptedHost() {
  ResetVga();
  SetHeapFreeBytes(kDefaultHeapFreeBytes);
}

ScriptedHost& ScriptedHost::Type(std::string_view codes) {
  batches_.push_back(Batch{std::string(codes)});
  return *this;
}

ScriptedHost& ScriptedHost::TypeExtended(std::uint8_t scan_code) {
  const char codes[2] = {0, static_cast<char>(scan_code)};
  return Type(std::string_view(codes, 2));
}

ScriptedHost& ScriptedHost::TypeBreak() {
  batches_.push_back(Batch{{}, true});
  return *this;
}

ScriptedHost& ScriptedHost::TypeAt(Micros at_micros, std::string_view codes) {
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

ScriptedHost& ScriptedHost::WithFreeHeap(std::size_t bytes) {
  SetHeapFreeBytes(bytes);
  return *this;
}

// The break is requested before any characters are queued.
void ScriptedHost::Deliver(const Batch& batch) {
  if (batch.is_break) RequestBreak();
  for (char c : batch.codes) Keys().PushCharacter(static_cast<std::uint8_t>(c));
}

void ScriptedHost::WaitInput(Micros deadline) {
  const Micros start = now_;
  // A batch is held back while keys are unread or a break is pending; such a wait goes on to the
  // timed entries and the deadline.
  if (Keys().Empty() && !BreakPending() && !batches_.empty()) {
    Deliver(batches_.front());
    batches_.pop_front();
    return;
  }
  const bool timed_first = !timed_.empty() && timed_.begin()->first <= deadline;
  if (timed_first) {
    if (timed_.begin()->first > now_) now_ = timed_.begin()->first;
    Deliver(timed_.begin()->second);
    timed_.erase(timed_.begin());
  } else if (deadline == kNoDeadline) {
    throw ScriptExhausted("the program waits for a key that the script does not type");
  } else if (deadline > now_) {
    now_ = deadline;
  }
  // Adds just the time the clock moved: a wait from 1000 to 1500 adds 500, and an overdue entry
  // adds 0. Batches return earlier and add nothing.
  waited_ += now_ - start;
  if (now_ - start_ > limit_) throw ScriptExhausted("the run took longer than the script allows");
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
