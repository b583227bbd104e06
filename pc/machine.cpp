// The global machine block and the timing, key and break rules of machine.h.
#include "pc/machine.h"

#include <algorithm>

#include "pc/random.h"
#include "pc/vga/retrace_clock.h"
#include "pc/vga/vga.h"

namespace pc {
namespace {

// How far the PC's clock may fall behind the host's before the lost time is given up: a late
// wake-up or a long present is made up by the pauses that follow, a stall is not.
constexpr Micros kMaxLag = 2 * kFrameMicros;

struct Machine {
  Host* host = nullptr;
  TextScreen text{};
  KeyQueue keys{};
  bool break_pending = false;
  const VgaState* vga = nullptr;
  Micros clock = 0;         // the PC's clock
  Micros last_present = 0;  // on the PC's clock
  bool presented_once = false;
  Micros last_asked = 0;  // on the host's clock: when a wait last returned
  // The program has looked for a key (polled or blocked) since it last took one: the machine's
  // sleeps take a typed key for it meanwhile. A program that does not look, as in a fade, leaves
  // the keys typed ahead where they are.
  bool looking = false;
  // The last status read slept into a retrace: the next read sees it, however late it comes.
  bool retrace_latched = false;
};

Machine& State() {
  static Machine machine;
  return machine;
}

// Acts on what a wait brought: a vanished terminal or a terminating signal ends the program, keys
// join the queue, a break key raises the break.
void Deliver(const HostInput& input) {
  if (input.gone) Exit(kBreakExitCode);
  if (input.terminate_signal != 0) {
    throw ProgramExit{128 + input.terminate_signal, input.terminate_signal};
  }
  Machine& m = State();
  for (const KeyEvent& key : input.keys) {
    switch (key.kind) {
      case KeyEvent::Kind::Character: m.keys.PushCharacter(key.code); break;
      case KeyEvent::Kind::Extended: m.keys.PushExtended(key.code); break;
      case KeyEvent::Kind::Break: m.break_pending = true; break;
    }
  }
}

bool InputWaiting() {
  const Machine& m = State();
  return !m.keys.Empty() || m.break_pending;
}

Micros HostNow() { return State().host->NowMicros(); }

KeyWait KeyState() {
  if (InputWaiting()) return KeyWait::kBuffered;
  return State().looking ? KeyWait::kLooking : KeyWait::kPause;
}

void WaitInput(Micros deadline) {
  Machine& m = State();
  const HostInput input = m.host->WaitInput(deadline, KeyState());
  m.last_asked = HostNow();
  Deliver(input);
}

// Waits until the host's clock reaches the time, gathering keys meanwhile.
void WaitUntil(Micros until) {
  while (HostNow() < until) WaitInput(until);
}

// Where the PC's clock is more than max_lag behind the host's, it jumps to the host's.
void CatchUp(Micros max_lag) {
  Machine& m = State();
  const Micros now = HostNow();
  if (now - m.clock > max_lag) m.clock = now;
}

// A virtual clock is taken along to the PC's time, looking at the keyboard at least once; a real
// one is left behind until the next frame is due.
void KeepVirtualClockUp() {
  Machine& m = State();
  if (!m.host->ClockIsVirtual()) return;
  do {
    WaitInput(m.clock);
  } while (HostNow() < m.clock);
}

}  // namespace

void Boot(Host& host, const PowerOn& power_on) {
  Machine& m = State();
  m = Machine{};
  m.host = &host;
  m.clock = m.last_asked = host.NowMicros();
  ResetTextScreen(m.text);
  ResetVga();
  SetHeapFreeBytes(power_on.heap_free_bytes);
  ResetRandom();
}

TextScreen& Text() { return State().text; }
KeyQueue& Keys() { return State().keys; }
Micros NowMicros() { return State().clock; }

void Exit(int code) { throw ProgramExit{code}; }

void RequestBreak() { State().break_pending = true; }
bool BreakPending() { return State().break_pending; }

void CheckBreak() {
  Machine& m = State();
  if (!m.break_pending) return;
  m.break_pending = false;
  for (std::uint8_t byte : {'^', 'C', '\r', '\n'}) WriteCharacter(m.text, byte);
  Exit(kBreakExitCode);
}

void SetVgaDisplay(const VgaState* vga) { State().vga = vga; }

bool WriteStandardOutput(std::string_view bytes) {
  return State().host->WriteStandardOutput(bytes);
}

void PresentNow() {
  Machine& m = State();
  if (m.vga != nullptr) {
    m.host->PresentVga(*m.vga);
  } else {
    m.host->PresentText(m.text);
  }
  m.last_present = m.clock;
  m.presented_once = true;
}

// A frame due by the PC's clock is shown once the host's clock has reached its time too.
void PresentIfDue() {
  Machine& m = State();
  if (m.presented_once) {
    const Micros due = m.last_present + kFrameMicros;
    if (m.clock < due) return;
    WaitUntil(due);
  }
  PresentNow();
}

void PauseMs(unsigned ms) {
  Machine& m = State();
  CatchUp(kMaxLag);
  const Micros deadline = m.clock + Micros{ms} * 1000;
  PresentIfDue();
  // The frames that fall due inside the pause: a real host sleeps until each and shows it.
  for (Micros frame = m.last_present + kFrameMicros; frame < deadline;
       frame = m.last_present + kFrameMicros) {
    m.clock = frame;
    WaitUntil(frame);
    PresentNow();
  }
  m.clock = deadline;
  KeepVirtualClockUp();
}

// Between two frames a real host is not asked: keys that come meanwhile are gathered by the
// sleep until the next frame. A program that polls for a frame's time without sleeping (it
// computes, or spins) is asked for once a frame, and its clock then runs with the host's, so that
// its frames are still shown at their rate.
bool KeyWaiting() {
  Machine& m = State();
  m.looking = true;
  const bool unasked_for_a_frame = HostNow() - m.last_asked >= kFrameMicros;
  CatchUp(unasked_for_a_frame ? 0 : kMaxLag);
  PresentIfDue();
  if (!InputWaiting() && (m.host->ClockIsVirtual() || unasked_for_a_frame)) {
    WaitInput(HostNow());
  }
  return InputWaiting();
}

std::uint8_t ReadKey() {
  Machine& m = State();
  CheckBreak();
  m.looking = true;
  if (m.keys.Empty()) {
    PresentNow();
    while (!InputWaiting()) WaitInput(kNoDeadline);
    m.clock = std::max(m.clock, HostNow());
    CheckBreak();
  }
  m.looking = false;
  return m.keys.Pop();
}

// A read outside the retrace sleeps to the start of the next one, where the frame is presented,
// and returns 0; a read inside it moves on to its end and returns the retrace bits (a real host
// does not sleep for those 64 us: the PC may run ahead of it that little). A graphics program
// polls this port and nothing else while it animates, so a break request is acted on here: the
// program ends at its next retrace wait, at once for the eye.
std::uint8_t ReadRetraceStatus() {
  CheckBreak();
  Machine& m = State();
  CatchUp(0);
  const std::int64_t frame = FrameAt(m.clock);
  const Micros retrace_end = RetraceStart(frame) + kRetraceMicros;
  if (m.clock < retrace_end || m.retrace_latched) {
    m.retrace_latched = false;
    if (m.clock < retrace_end) {
      m.clock = retrace_end;
      KeepVirtualClockUp();
    }
    return kStatusVerticalRetrace | kStatusDisplayBlanked;
  }
  const Micros start = RetraceStart(frame + 1);
  WaitUntil(start);
  m.clock = std::max(start, HostNow());
  PresentNow();
  m.retrace_latched = true;
  return 0;
}

}  // namespace pc
