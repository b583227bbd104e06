// The terminal host for text programs: the emulated PC's text screen in the user's terminal, and
// the terminal's bytes as the PC's keys. The screen takes the top-left 80 x 25 cells, or 80 x 24
// with one row left out (pc/present/terminal/text_view.h); a smaller terminal shows a request to
// enlarge it (once per size) until it is large enough, and a resize or a continue after a stop
// redraws everything. When the program ends, the shell's prompt continues below the emulated
// cursor, as after a DOS program.
#pragma once

#include <string>

#include "pc/host/terminal_io/terminal.h"
#include "pc/host_seam.h"
#include "pc/keyboard/terminal_key_decoder.h"
#include "pc/present/terminal/terminal_capabilities.h"
#include "pc/present/terminal/text_presenter.h"
#include "pc/program_runner.h"
#include "pc/text/text_screen.h"

namespace pc {

class TerminalTextHost final : public Host {
 public:
  // Clears the terminal and turns autowrap off.
  TerminalTextHost(Terminal& terminal, const TerminalCaps& caps);

  Micros NowMicros() override { return terminal_.Now(); }
  HostInput WaitInput(Micros deadline, KeyWait keys) override;
  void PresentText(const TextScreen& screen) override;
  bool WriteStandardOutput(std::string_view bytes) override;

  // Leaves the terminal's cursor where the emulated one stands, for the shell's prompt.
  void Finish();

 private:
  void Redraw();
  void Draw();
  void ShowTooSmall();

  Terminal& terminal_;
  TextPresenter presenter_;
  TerminalKeyDecoder decoder_;
  TerminalSize size_;
  TerminalSize shown_size_;  // the size the too-small request names
  TextScreen last_{};
  bool last_blinks_ = false;  // some cell of last_ blinks: the waits wake for the blink's toggles
  TextView view_;  // the rows last drawn
  bool have_frame_ = false;
  bool too_small_ = false;
  bool blink_visible_ = true;
  unsigned bells_ = 0;
  std::string out_;
};

// Runs the program on the terminal, then leaves the cursor below the screen and restores the
// terminal, on every way out.
ProgramEnd RunTextOnTerminal(Terminal& terminal, const TerminalCaps& caps, ProgramMain program);

}  // namespace pc
