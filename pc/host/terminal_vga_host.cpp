// The VGA page in the user's terminal; see terminal_vga_host.h.
#include "pc/host/terminal_vga_host.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "pc/host/terminal_input.h"
#include "pc/host/terminal_session.h"
#include "pc/machine.h"
#include "pc/text/cell_grid_presenter.h"
#include "pc/vga/half_block_picture.h"

namespace pc {
namespace {

constexpr std::string_view kClearString = "\x1b[0m\x1b[H\x1b[2J";
constexpr std::string_view kNoAutowrap = "\x1b[?7l";
constexpr std::string_view kAutowrap = "\x1b[?7h";

class TerminalVgaHost : public Host {
 public:
  TerminalVgaHost(TerminalDevice& device, bool true_colour)
      : device_(device), presenter_(TerminalColourCaps{true_colour}) {
    Resize();
  }

  Micros NowMicros() override { return TerminalDevice::Now(); }

  void WaitInput(Micros deadline) override {
    const std::size_t keys_before = Keys().Size();
    const bool break_before = BreakPending();
    for (;;) {
      Micros wake = WithDecoderDeadline(deadline, decoder_);
      if (draw_pending_) wake = std::min(wake, next_draw_);
      const TerminalEvents events = device_.Wait(wake);
      if (events.redraw) Redraw();
      if (draw_pending_ && NowMicros() >= next_draw_) Draw(*shown_);
      DeliverTerminalEvents(events, decoder_);
      if (Keys().Size() > keys_before || BreakPending() != break_before) return;
      if (NowMicros() >= deadline) return;
    }
  }

  void PresentVga(const VgaState& vga) override {
    if (shown_ == nullptr) {
      device_.Write(std::string(kNoAutowrap) + std::string(kClearString));
      presenter_.Invalidate();
      below_picture_ = false;
    }
    shown_ = &vga;
    if (NowMicros() < next_draw_) {
      draw_pending_ = true;
      return;
    }
    Draw(vga);
  }

  // The text screen itself is not drawn: in text mode the terminal shows standard output.
  void PresentText(const TextScreen&) override {
    if (shown_ == nullptr && in_text_mode_) return;
    shown_ = nullptr;
    draw_pending_ = false;
    in_text_mode_ = true;
    device_.Write(std::string(kClearString) + std::string(kAutowrap));
  }

  // Written while the page is shown (an error report, say), it goes below the picture.
  bool WriteStandardOutput(std::string_view bytes) override {
    if (shown_ != nullptr) MoveBelowPicture();
    device_.Write(bytes);
    return !device_.Gone();
  }

  // Leaves the cursor below the picture if it is still shown, for the shell's prompt.
  void Finish() {
    if (shown_ == nullptr) return;
    if (draw_pending_) Draw(*shown_);
    MoveBelowPicture();
  }

 private:
  // After a resize or a stop: the picture laid out afresh and drawn whole. Text mode's output is
  // the terminal's own and stays as it is.
  void Redraw() {
    Resize();
    if (shown_ == nullptr) return;
    device_.Write(kClearString);
    presenter_.Invalidate();
    Draw(*shown_);
  }

  void Resize() {
    const TerminalSize size = device_.Size();
    picture_.Resize(size.columns, size.rows);
    below_picture_ = false;
  }

  // A terminal slower than the frames makes the write wait; it then gets as long again to catch
  // up, with the frames in between skipped, so that the program keeps its pace and the terminal
  // stays responsive. The frame due meanwhile is drawn once that time is over.
  void Draw(const VgaState& vga) {
    out_.clear();
    presenter_.Render(picture_.Render(vga), GridCursor{}, out_);
    const Micros start = NowMicros();
    if (!out_.empty()) device_.Write(out_);
    const Micros end = NowMicros();
    next_draw_ = end + (end - start);
    draw_pending_ = false;
  }

  void MoveBelowPicture() {
    if (below_picture_) return;
    below_picture_ = true;
    const HalfBlockLayout& layout = picture_.Layout();
    device_.Write("\x1b[0m\x1b[" + std::to_string(layout.top + layout.cell_rows) + ";1H\r\n" +
                  std::string(kAutowrap));
    presenter_.Invalidate();
  }

  TerminalDevice& device_;
  CellGridPresenter presenter_;
  TerminalKeyDecoder decoder_;
  HalfBlockPicture picture_;
  const VgaState* shown_ = nullptr;  // the page while a graphics mode shows it
  Micros next_draw_ = 0;             // no frame is drawn before this
  bool draw_pending_ = false;        // a frame was skipped and is still to be drawn
  bool in_text_mode_ = false;
  bool below_picture_ = false;
  std::string out_;
};

}  // namespace

int RunVgaInTerminal(const char* program_name, ProgramMain program) {
  if (!TerminalDevice::Available()) {
    std::fprintf(stderr, "%s needs a display or an interactive terminal.\n", program_name);
    return 1;
  }
  TerminalRun run;
  {
    TerminalDevice device(TerminalRestoreString() + std::string(kAutowrap));
    TerminalVgaHost host(device, TerminalHasTrueColour());
    run = RunUntilTerminalSignal(host, program);
    host.Finish();
  }
  return EndTerminalRun(run);
}

}  // namespace pc
