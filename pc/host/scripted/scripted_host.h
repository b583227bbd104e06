// The scripted test host: keys come from a script, time is virtual (waiting advances a clock and
// costs nothing), and what would be presented is kept for assertions. A whole run of a program is
// then a fast, deterministic test. Test programs link it (target pc_host_scripted); the programs'
// binaries never do.
//
// Keys are given either as batches typed "when the program looks": each Type() batch arrives at
// the first input wait that finds the key queue empty - or at a virtual time (TypeAt).
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "pc/host_seam.h"
#include "pc/text/text_screen.h"
#include "pc/vga/vga_state.h"

namespace pc {

// Thrown when the program waits for a key that the script will never type, or runs longer than
// the script's time limit: the test then fails instead of hanging.
struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ScriptedHost : public Host {
 public:
  // A batch of key codes (DOS bytes: an extended key is "\0" then its scan code).
  ScriptedHost& Type(std::string_view codes);
  ScriptedHost& TypeExtended(std::uint8_t scan_code);
  ScriptedHost& TypeBreak();  // a break request as the next batch
  // Key codes that arrive when the virtual clock reaches at_micros.
  ScriptedHost& TypeAt(Micros at_micros, std::string_view codes);
  // A break request that arrives when the virtual clock reaches at_micros.
  ScriptedHost& TypeBreakAt(Micros at_micros);
  // The run fails with ScriptExhausted once this much virtual time has passed (default: one hour).
  ScriptedHost& LimitTime(Micros limit_micros);
  // Starts the virtual clock at this time instead of 0; a program that seeds its random numbers
  // from the clock then draws other numbers.
  ScriptedHost& StartClockAt(Micros start_micros);

  Micros NowMicros() override { return now_; }
  bool ClockIsVirtual() const override { return true; }
  HostInput WaitInput(Micros deadline, KeyWait keys) override;
  void PresentText(const TextScreen& screen) override;
  void PresentVga(const VgaState& vga) override;
  bool WriteStandardOutput(std::string_view bytes) override {
    standard_output_ += bytes;
    return true;
  }
  const std::string& StandardOutput() const { return standard_output_; }

  int PresentCount() const { return present_count_; }
  const TextScreen& LastPresented() const { return last_presented_; }
  // VGA frames presented, and the frame buffer and colour registers of the last one.
  int VgaPresentCount() const { return vga_present_count_; }
  const VgaState& LastPresentedVga() const { return last_presented_vga_; }

 private:
  struct Batch {
    std::string codes;
    bool is_break = false;
  };
  static HostInput Typed(const Batch& batch);

  Micros start_ = 0;
  Micros now_ = 0;
  Micros limit_ = Micros{3600} * 1000 * 1000;
  std::deque<Batch> batches_;
  std::multimap<Micros, Batch> timed_;
  int present_count_ = 0;
  TextScreen last_presented_{};
  int vga_present_count_ = 0;
  VgaState last_presented_vga_{};
  std::string standard_output_;
};

}  // namespace pc
