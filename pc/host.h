// The seam between the emulated PC and the machine it runs on. A host supplies four things: the
// time, waiting for input until a deadline (which is also how the PC sleeps), and presenting the
// text buffer or the VGA page. Everything else - what a pause is, when a frame is due, what a key
// means - is decided once in pc/ for every host (terminal, SDL2 window, scripted tests).
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

namespace pc {

struct TextScreen;
struct VgaState;

using Micros = std::int64_t;  // monotonic time in microseconds
inline constexpr Micros kNoDeadline = std::numeric_limits<Micros>::max();

class Host {
 public:
  virtual ~Host() = default;

  // Monotonic time; only differences matter.
  virtual Micros NowMicros() = 0;

  // Blocks until input has been delivered (to pc::Keys() or as pc::RequestBreak()) or the deadline
  // has passed, whichever is first. A deadline in the past only collects what is already there.
  // A host may also end the program from here (pc::Exit) when its terminal or window goes away.
  virtual void WaitInput(Micros deadline) = 0;

  // Shows the text buffer as it is now.
  virtual void PresentText(const TextScreen& screen) = 0;

  // Shows the VGA page through the DAC as it is now. Hosts without graphics ignore it.
  virtual void PresentVga(const VgaState& vga) { (void)vga; }

  // Line-oriented standard output of a program in text mode (the intro's credits). Returns false
  // when the bytes could not be written.
  virtual bool WriteStandardOutput(std::string_view bytes) = 0;
};

}  // namespace pc
