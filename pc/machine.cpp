// The global machine block and the timing, key and break rules of machine.h.
#include "pc/machine.h"

#include "pc/random.h"
#include "pc/vga/retrace_clock.h"
#include "pc/vga/vga.h"

namespace pc {
namespace {

struct Machine {
  Host* host = nullptr;
  TextScreen text{};
  KeyQueue keys{};
  bool break_pending = false;
  const VgaState* vga = nullptr;
  Micros last_present = 0;
  bool presented_once = false;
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

void WaitInput(Micros deadline) { Deliver(State().host->WaitInput(deadline, InputWaiting())); }

}  // namespace

void Boot(Host& host, const PowerOn& power_on) {
  Machine& m = State();
  m = Machine{};
  m.host = &host;
  ResetTextScreen(m.text);
  ResetVga();
  SetHeapFreeBytes(power_on.heap_free_bytes);
  ResetRandom();
}

TextScreen& Text() { return State().text; }
KeyQueue& Keys() { return State().keys; }
Micros NowMicros() { return State().host->NowMicros(); }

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
  m.last_present = m.host->NowMicros();
  m.presented_once = true;
}

void PresentIfDue() {
  Machine& m = State();
  if (!m.presented_once || m.host->NowMicros() - m.last_present >= kFrameMicros) PresentNow();
}

void PauseMs(unsigned ms) {
  Machine& m = State();
  const Micros deadline = m.host->NowMicros() + Micros{ms} * 1000;
  do {
    PresentIfDue();
    const Micros next_frame = m.last_present + kFrameMicros;
    WaitInput(deadline < next_frame ? deadline : next_frame);
  } while (m.host->NowMicros() < deadline);
}

void SleepUntil(Micros until) {
  Host& host = *State().host;
  while (host.NowMicros() < until) WaitInput(until);
}

bool KeyWaiting() {
  Machine& m = State();
  PresentIfDue();
  if (!InputWaiting()) WaitInput(m.host->NowMicros());
  return InputWaiting();
}

std::uint8_t ReadKey() {
  Machine& m = State();
  CheckBreak();
  if (m.keys.Empty()) {
    PresentNow();
    while (!InputWaiting()) WaitInput(kNoDeadline);
    CheckBreak();
  }
  return m.keys.Pop();
}

// A read outside the retrace sleeps to the start of the next one, where the frame is presented,
// and returns 0; a read inside it sleeps to its end and returns the retrace bits. A graphics
// program polls this port and nothing else while it animates, so a break request is acted on
// here: the program ends at its next retrace wait, at once for the eye.
std::uint8_t ReadRetraceStatus() {
  CheckBreak();
  Machine& m = State();
  const Micros now = m.host->NowMicros();
  const std::int64_t frame = FrameAt(now);
  const Micros retrace_end = RetraceStart(frame) + kRetraceMicros;
  if (now < retrace_end || m.retrace_latched) {
    m.retrace_latched = false;
    SleepUntil(retrace_end);
    return kStatusVerticalRetrace | kStatusDisplayBlanked;
  }
  SleepUntil(RetraceStart(frame + 1));
  PresentNow();
  m.retrace_latched = true;
  return 0;
}

}  // namespace pc
