// The intro's keyboard; see intro_keyboard.h.
#include "intro/intro_keyboard.h"

#include "pc/machine.h"

bool BreakCheck = false;

namespace {

constexpr std::uint8_t kCtrlC = 3;

}  // namespace

bool KeyWaiting() {
  const bool waiting = pc::KeyWaiting();
  pc::CheckBreak();
  return waiting;
}

std::uint8_t ReadKey() {
  const std::uint8_t code = pc::ReadKey();
  if (BreakCheck && code == kCtrlC) {
    // Requesting the break and checking it at once ends the program here, by the same route as a
    // break noticed in KeyWaiting.
    pc::RequestBreak();
    pc::CheckBreak();
  }
  return code;
}
