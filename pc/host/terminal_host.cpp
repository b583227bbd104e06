// The text screen in the user's terminal; see terminal_host.h.
#include "pc/host/terminal_host.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "pc/host/terminal_input.h"
#include "pc/host/terminal_session.h"
#include "pc/machine.h"
#include "pc/text/text_presenter.h"

namespace pc {
namespace {

// Shows a text program's screen in the terminal and turns terminal input into keys and breaks.
// PresentText keeps a copy of the screen and Draw sends it through the presenter, so WaitInput can
// draw that copy again after a resize or when blinking cells toggle, without the program's help.
// Whatever else writes to or clears the terminal must invalidate the presenter, or its next output
// would build on cells that are gone. RunInTerminal owns the device and the host and ends the run.
constexpr std::string_view kStartString = "\x1b[?7l\x1b[H\x1b[2J";  // no autowrap, clear, home
constexpr std::string_view kClearString = "\x1b[0m\x1b[H\x1b[2J";

class TerminalTextHost : public Host {
 public:
  TerminalTextHost(TerminalDevice& device, bool true_colour)
      : device_(device), presenter_(TerminalColourCaps{true_colour}), size_(device.Size()) {
    device_.Write(kStartString);
  }

  Micros NowMicros() override { return TerminalDevice::Now(); }

  void WaitInput(Micros deadline) override {
    const std::size_t keys_before = Keys().Size();
    const bool break_before = BreakPending();
    for (;;) {
      // Worked out afresh on each pass, since delivered bytes can start or end the decoder's own
      // deadline.
      Micros wake = WithDecoderDeadline(deadline, decoder_);
      const bool blinking = have_frame_ && ScreenHasBlinkingCells(last_);
      if (blinking) wake = std::min(wake, NextBlinkToggleMicros(NowMicros()));
      const TerminalEvents events = device_.Wait(wake);
      if (events.redraw) {
        size_ = device_.Size();
        device_.Write(kClearString);
        presenter_.Invalidate();
        // Forgetting the named size makes ShowTooSmall write again: after a stop and continue the
        // size may be unchanged, yet the clear has wiped the request.
        shown_size_ = {};
        Draw();
      }
      // May leave by an exception when a terminating signal came, so nothing after it can be
      // relied on to run.
      DeliverTerminalEvents(events, decoder_);
      if (Keys().Size() > keys_before || BreakPending() != break_before) return;
      if (blinking && BlinkVisible(NowMicros()) != blink_visible_) Draw();
      // Tested last, so a deadline already past still gets one wait and its input delivered.
      if (NowMicros() >= deadline) return;
    }
  }

  bool WriteStandardOutput(std::string_view bytes) override {
    device_.Write(bytes);
    presenter_.Invalidate();
    return !device_.Gone();
  }

  void PresentText(const TextScreen& screen) override {
    last_ = screen;
    have_frame_ = true;
    Draw();
  }

  // Leaves the terminal's cursor where the emulated one stands, for the shell's prompt.
  void Finish() {
    if (!have_frame_ || too_small_) return;
    device_.Write("\x1b[" + std::to_string(last_.cursor_row) + ";" +
                  std::to_string(last_.cursor_column) + "H");
  }

 private:
  void Draw() {
    // Either dimension is enough to refuse: 100 x 24 fails on its rows alone.
    if (size_.columns < kTextColumns || size_.rows < kTextRows) {
      ShowTooSmall();
      return;
    }
    if (too_small_) {
      too_small_ = false;
      device_.Write(kClearString);
      presenter_.Invalidate();
    }
    blink_visible_ = BlinkVisible(NowMicros());
    out_.clear();
    presenter_.Render(last_, blink_visible_, out_);
    // bells_ counts the bells already sounded, so a bell_count of 5 after 3 sends two. Bells that
    // come while the terminal is too small sound at the next full draw.
    for (; bells_ < last_.bell_count; ++bells_) out_ += '\a';
    if (!out_.empty()) device_.Write(out_);
  }

  // Writes the request once per size, so that presents while it shows send nothing.
  void ShowTooSmall() {
    if (too_small_ && shown_size_.columns == size_.columns && shown_size_.rows == size_.rows) {
      return;
    }
    too_small_ = true;
    shown_size_ = size_;
    device_.Write(std::string(kClearString) + "Please make this terminal at least 80 x 25 (it is " +
                  std::to_string(size_.columns) + " x " + std::to_string(size_.rows) + ").");
  }

  TerminalDevice& device_;
  TextPresenter presenter_;
  TerminalKeyDecoder decoder_;
  TerminalSize size_;
  TerminalSize shown_size_;  // the size the too-small request names
  TextScreen last_{};
  bool have_frame_ = false;
  bool too_small_ = false;
  bool blink_visible_ = true;
  unsigned bells_ = 0;
  std::string out_;
};

}  // namespace

int RunInTerminal(const char* program_name, ProgramMain program) {
  if (!TerminalDevice::Available()) {
    std::fprintf(stderr, "%s needs an interactive terminal of at least 80 x 25.\n", program_name);
    return 1;
  }
  TerminalRun run;
  {
    TerminalDevice device(TerminalRestoreString() + "\x1b[?7h");
    TerminalTextHost host(device, TerminalHasTrueColour());
    run = RunUntilTerminalSignal(host, program);
    host.Finish();
  }
  return EndTerminalRun(run);
}

}  // namespace pc
