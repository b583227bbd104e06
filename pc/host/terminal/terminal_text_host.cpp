// The text screen in the user's terminal; see terminal_text_host.h.
#include "pc/host/terminal/terminal_text_host.h"

#include <algorithm>
#include <utility>

#include "pc/host/terminal_io/terminal_input.h"

namespace pc {
namespace {

constexpr std::string_view kStartString = "\x1b[?7l\x1b[H\x1b[2J";  // no autowrap, clear, home
constexpr std::string_view kClearString = "\x1b[0m\x1b[H\x1b[2J";

}  // namespace

TerminalTextHost::TerminalTextHost(Terminal& terminal, const TerminalCaps& caps)
    : terminal_(terminal),
      presenter_(caps),
      decoder_(KeyEncoding(caps)),
      size_(terminal.Size()) {
  terminal_.Write(kStartString);
}

HostInput TerminalTextHost::WaitInput(Micros deadline, KeyWait keys) {
  const bool looking = keys == KeyWait::kLooking;
  // Each turn waits until input, a blink toggle, a redraw or the deadline. The deadline is tested
  // last, so even one already past gets one look at the terminal.
  for (;;) {
    Micros wake = deadline;
    const bool blinking = have_frame_ && last_blinks_;
    if (blinking) wake = std::min(wake, NextBlinkToggleMicros(NowMicros()));
    TerminalInput got = WaitTerminalInput(terminal_, decoder_, wake, looking);
    // Done before the input is returned, since a redraw that arrives together with a key would
    // otherwise be lost.
    if (got.redraw) Redraw();
    if (!got.input.Empty()) return std::move(got.input);
    // Draw stores the phase it drew in blink_visible_, so a wake within the same phase draws
    // nothing.
    if (blinking && BlinkVisible(NowMicros()) != blink_visible_) Draw();
    if (NowMicros() >= deadline) return std::move(got.input);
  }
}

bool TerminalTextHost::WriteStandardOutput(std::string_view bytes) {
  terminal_.Write(bytes);
  // These bytes went past the presenter, so its record of the screen no longer holds.
  presenter_.Invalidate();
  return !terminal_.Gone();
}

void TerminalTextHost::PresentText(const TextScreen& screen) {
  last_ = screen;
  last_blinks_ = ScreenHasBlinkingCells(screen);
  have_frame_ = true;
  Draw();
}

void TerminalTextHost::Finish() {
  if (!have_frame_ || too_small_) return;
  // The terminal row counts from 1 within the view: cursor row 25 with first_row 1 gives 24, while
  // cursor row 1 gives 0 and is raised to 1.
  const int row = std::max(last_.cursor_row - view_.first_row, 1);
  terminal_.Write("\x1b[" + std::to_string(row) + ";" + std::to_string(last_.cursor_column) + "H");
}

// After a resize or a stop: the terminal cleared and everything drawn afresh.
void TerminalTextHost::Redraw() {
  size_ = terminal_.Size();
  terminal_.Write(kClearString);
  presenter_.Invalidate();
  // Forgetting the size makes ShowTooSmall write again after the clear, even when a continue left
  // the size unchanged.
  shown_size_ = {};
  Draw();
}

void TerminalTextHost::Draw() {
  if (size_.columns < kTextColumns || size_.rows < kLeastTextRows) {
    ShowTooSmall();
    return;
  }
  if (too_small_) {
    too_small_ = false;
    terminal_.Write(kClearString);
    presenter_.Invalidate();
  }
  blink_visible_ = BlinkVisible(NowMicros());
  out_.clear();
  // Kept in a member because Finish needs the same view to place the cursor.
  view_ = ChooseTextView(last_, size_.rows);
  presenter_.Render(last_, blink_visible_, view_, out_);
  // bells_ counts those already sounded: with 2 sounded and a bell_count of 5, three go out. Bells
  // that come while the terminal is too small wait for the next full draw.
  for (; bells_ < last_.bell_count; ++bells_) out_ += '\a';
  if (!out_.empty()) terminal_.Write(out_);
}

// Writes the request once per size, so that presents while it shows send nothing.
void TerminalTextHost::ShowTooSmall() {
  if (too_small_ && shown_size_ == size_) return;
  too_small_ = true;
  shown_size_ = size_;
  terminal_.Write(std::string(kClearString) + "Please make this terminal at least 80 x 24 (it is " +
                  std::to_string(size_.columns) + " x " + std::to_string(size_.rows) + ").");
}

ProgramEnd RunTextOnTerminal(Terminal& terminal, const TerminalCaps& caps, ProgramMain program) {
  TerminalTextHost host(terminal, caps);
  const ProgramEnd end = RunProgram(host, program);
  // Must precede Restore, while the cursor can still be placed relative to the drawn screen.
  host.Finish();
  terminal.Restore();
  return end;
}

}  // namespace pc
