// The terminal as a 320 x 200 screen, for VGA programs when no window can be opened: the page is
// drawn in half-block cells (pc/present/terminal/half_block_picture.h), 4:3 and centred, with only
// the changed cells sent, at the pace the program presents (the 70.086 Hz retrace).
//
// The program's timeline never waits for the terminal: a frame is handed over without waiting, and
// while a slow terminal is still taking it, no other is begun. The pages presented meanwhile are
// not sent but the newest, which goes out as soon as the terminal has taken the last frame, diffed
// against that frame.
//
// In text mode the terminal is cleared and shows the program's standard output as it is written.
// Keys, Ctrl+C and signals are as for text programs; the terminal is restored at the end, and the
// shell's prompt continues below what the program left on it.
#pragma once

#include <string>

#include "pc/host/terminal_io/terminal.h"
#include "pc/host_seam.h"
#include "pc/keyboard/terminal_key_decoder.h"
#include "pc/present/terminal/cell_grid_presenter.h"
#include "pc/present/terminal/half_block_picture.h"
#include "pc/present/terminal/terminal_capabilities.h"
#include "pc/program_runner.h"

namespace pc {

class TerminalVgaHost final : public Host {
 public:
  TerminalVgaHost(Terminal& terminal, const TerminalCaps& caps);

  Micros NowMicros() override { return terminal_.Now(); }
  HostInput WaitInput(Micros deadline, KeyWait keys) override;
  void PresentVga(const VgaState& vga) override;
  // The text screen itself is not drawn: in text mode the terminal shows standard output.
  void PresentText(const TextScreen& screen) override;
  // Written while the page is shown (an error report, say), it goes below the picture.
  bool WriteStandardOutput(std::string_view bytes) override;

  // Leaves the cursor below the picture if it is still shown, for the shell's prompt.
  void Finish();

 private:
  void Redraw();
  void Resize();
  void Draw(const VgaState& vga);
  void DropFrameInFlight();
  void MoveBelowPicture();

  Terminal& terminal_;
  CellGridPresenter presenter_;
  TerminalKeyDecoder decoder_;
  HalfBlockPicture picture_;
  const VgaState* shown_ = nullptr;  // the page while a graphics mode shows it
  bool draw_pending_ = false;        // the newest page is still to be drawn
  bool in_text_mode_ = false;
  bool below_picture_ = false;
  std::string out_;
};

// Runs the program on the terminal, then leaves the cursor below what it shows and restores the
// terminal, on every way out.
ProgramEnd RunVgaOnTerminal(Terminal& terminal, const TerminalCaps& caps, ProgramMain program);

}  // namespace pc
