// The VGA page in the user's terminal; see terminal_vga_host.h.
#include "pc/host/terminal/terminal_vga_host.h"

#include <utility>

#include "pc/host/terminal_io/terminal_input.h"

namespace pc {
namespace {

constexpr std::string_view kClearString = "\x1b[0m\x1b[H\x1b[2J";
constexpr std::string_view kNoAutowrap = "\x1b[?7l";
constexpr std::string_view kAutowrap = "\x1b[?7h";

}  // namespace

TerminalVgaHost::TerminalVgaHost(Terminal& terminal, const TerminalCaps& caps)
    : terminal_(terminal), presenter_(caps), decoder_(KeyEncoding(caps)) {
  Resize();
}

HostInput TerminalVgaHost::WaitInput(Micros deadline, KeyWait keys) {
  const bool looking = keys == KeyWait::kLooking;
  for (;;) {
    TerminalInput got = WaitTerminalInput(terminal_, decoder_, deadline, looking);
    if (got.redraw) Redraw();
    if (draw_pending_ && !terminal_.Sending()) Draw(*shown_);
    if (!got.input.Empty() || NowMicros() >= deadline) return std::move(got.input);
  }
}

void TerminalVgaHost::PresentVga(const VgaState& vga) {
  if (shown_ == nullptr) {
    terminal_.Write(std::string(kNoAutowrap) + std::string(kClearString));
    presenter_.Invalidate();
    below_picture_ = false;
  }
  shown_ = &vga;
  draw_pending_ = true;
  if (!terminal_.Sending()) Draw(vga);
}

void TerminalVgaHost::PresentText(const TextScreen&) {
  if (shown_ == nullptr && in_text_mode_) return;
  shown_ = nullptr;
  draw_pending_ = false;
  in_text_mode_ = true;
  DropFrameInFlight();
  terminal_.Write(std::string(kClearString) + std::string(kAutowrap));
}

bool TerminalVgaHost::WriteStandardOutput(std::string_view bytes) {
  if (shown_ != nullptr) MoveBelowPicture();
  terminal_.Write(bytes);
  return !terminal_.Gone();
}

void TerminalVgaHost::Finish() {
  if (shown_ == nullptr) return;
  if (draw_pending_) {
    terminal_.Write({});  // the frame still going out, whole, before the newest
    Draw(*shown_);
  }
  MoveBelowPicture();
}

// After a resize or a stop: the picture laid out afresh and drawn whole. Text mode's output is
// the terminal's own and stays as it is.
void TerminalVgaHost::Redraw() {
  Resize();
  if (shown_ == nullptr) return;
  DropFrameInFlight();
  terminal_.Write(kClearString);
  presenter_.Invalidate();
  Draw(*shown_);
}

void TerminalVgaHost::Resize() {
  const TerminalSize size = terminal_.Size();
  picture_.Resize(size.columns, size.rows);
  below_picture_ = false;
}

// Only called once the terminal has taken the last frame whole, so the presenter's idea of the
// screen is what the terminal shows, and the difference it sends is the right one.
void TerminalVgaHost::Draw(const VgaState& vga) {
  out_.clear();
  presenter_.Render(picture_.Render(vga), GridCursor{}, out_);
  if (!out_.empty()) terminal_.Send(out_);
  draw_pending_ = false;
}

// The screen is about to be cleared, so what a slow terminal has not taken yet of the last frame
// need not go out. The part sent may have ended anywhere: the restore string then begins with
// ESC, ends a synchronized update that frame may have begun, and puts the colours back.
void TerminalVgaHost::DropFrameInFlight() {
  if (terminal_.DropUnsent()) terminal_.Write(TerminalRestoreString());
}

void TerminalVgaHost::MoveBelowPicture() {
  if (below_picture_) return;
  below_picture_ = true;
  const HalfBlockLayout& layout = picture_.Layout();
  terminal_.Write("\x1b[0m\x1b[" + std::to_string(layout.top + layout.cell_rows) + ";1H\r\n" +
                  std::string(kAutowrap));
  presenter_.Invalidate();
}

ProgramEnd RunVgaOnTerminal(Terminal& terminal, const TerminalCaps& caps, ProgramMain program) {
  TerminalVgaHost host(terminal, caps);
  const ProgramEnd end = RunProgram(host, program);
  host.Finish();
  terminal.Restore();
  return end;
}

}  // namespace pc
