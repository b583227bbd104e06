// The global machine block and the timing, key and break rules of machine.h.
#include "pc/machine.h"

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
};

Machine& State() {
  static Machine machine;
  return machine;
}

}  // namespace

void Boot(Host& host) {
  Machine& m = State();
  m = Machine{};
  m.host = &host;
  ResetTextScreen(m.text);
}

Host& CurrentHost() { return *State().host; }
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
    m.host->WaitInput(deadline < next_frame ? deadline : next_frame);
  } while (m.host->NowMicros() < deadline);
}

bool KeyWaiting() {
  Machine& m = State();
  PresentIfDue();
  if (m.keys.Empty() && !m.break_pending) m.host->WaitInput(m.host->NowMicros());
  return !m.keys.Empty() || m.break_pending;
}

std::uint8_t ReadKey() {
  Machine& m = State();
  CheckBreak();
  if (m.keys.Empty()) {
    PresentNow();
    while (m.keys.Empty() && !m.break_pending) m.host->WaitInput(kNoDeadline);
    CheckBreak();
  }
  return m.keys.Pop();
}

}  // namespace pc
