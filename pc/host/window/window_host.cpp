// Window and terminal input, window output; see window_host.h.
#include "pc/host/window/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "pc/host/terminal_io/monotonic_clock.h"
#include "pc/host/terminal_io/terminal_device.h"
#include "pc/host/terminal_io/terminal_input.h"
#include "pc/host/terminal_io/terminal_run.h"
#include "pc/host/window/screenshot_file.h"
#include "pc/keyboard/desktop_keys.h"
#include "pc/present/picture/font/text_font_data.h"
#include "pc/present/picture/page_image.h"
#include "pc/present/picture/text_mode_picture.h"
#include "pc/present/terminal/cell_grid_presenter.h"

namespace pc {
namespace {

static_assert(SDL_SCANCODE_RETURN == kUsbEnter && SDL_SCANCODE_TAB == kUsbTab &&
                  SDL_SCANCODE_F1 == kUsbF1 && SDL_SCANCODE_F12 == kUsbF12 &&
                  SDL_SCANCODE_PAUSE == kUsbPause &&
                  SDL_SCANCODE_UP == kUsbUp && SDL_SCANCODE_INSERT == kUsbInsert &&
                  SDL_SCANCODE_KP_1 == kUsbKeypad1 && SDL_SCANCODE_KP_PERIOD == kUsbKeypadPeriod &&
                  SDL_SCANCODE_1 == kUsbDigit1 && SDL_SCANCODE_0 == kUsbDigit0 &&
                  SDL_SCANCODE_MINUS == kUsbMinus && SDL_SCANCODE_EQUALS == kUsbEquals,
              "SDL's scancodes are the USB HID keyboard usages");

// SDL cannot wait on the terminal too, so while both are open the wait looks at the terminal
// this often.
constexpr Micros kTerminalLookMicros = 4000;
// Without a terminal, Ctrl+C comes as SIGINT; the wait looks for it at least this often.
constexpr Micros kInterruptLookMicros = 50000;

volatile sig_atomic_t g_interrupted = 0;
void OnInterrupt(int) { g_interrupted = 1; }

KeyModifiers ModifiersOf(std::uint16_t sdl_modifiers) {
  std::uint8_t bits = 0;
  if (sdl_modifiers & KMOD_SHIFT) bits |= KeyModifiers::kShift;
  if (sdl_modifiers & KMOD_CTRL) bits |= KeyModifiers::kCtrl;
  if (sdl_modifiers & KMOD_ALT) bits |= KeyModifiers::kAlt;
  return KeyModifiers{bits};
}

// Whether two text screens look the same, blink phase aside.
bool SameLook(const TextScreen& a, const TextScreen& b) {
  return a.cells == b.cells && a.cursor_column == b.cursor_column &&
         a.cursor_row == b.cursor_row && a.cursor_shape == b.cursor_shape;
}

class WindowHost : public Host {
 public:
  WindowHost(std::unique_ptr<SdlWindow> window, WindowScreen screen, const char* program_name,
             TerminalDevice* terminal)
      : window_(std::move(window)), screen_(screen), program_name_(program_name),
        terminal_(terminal) {
    SDL_StartTextInput();
  }

  Micros NowMicros() override { return MonotonicMicros(); }

  HostInput WaitInput(Micros deadline, KeyWait keys) override {
    const bool looking = keys == KeyWait::kLooking;
    for (;;) {
      HostInput input;
      if (window_) TakeWindowEvents(input);
      if (g_interrupted) {
        g_interrupted = 0;
        input.keys.push_back({KeyEvent::Kind::Break, 0});
      }
      if (terminal_ != nullptr) {
        // The terminal is waited on here only when there is no window to wait on.
        const Micros wake = window_ ? 0 : deadline;
        const HostInput typed =
            WaitTerminalInput(*terminal_, terminal_decoder_, wake, looking).input;
        input.keys.insert(input.keys.end(), typed.keys.begin(), typed.keys.end());
        input.gone = input.gone || typed.gone;
        input.terminate_signal = typed.terminate_signal;
      }
      if (!input.Empty()) return input;
      const Micros now = NowMicros();
      if (text_blinks_ && TextBlinkPhaseAt(now) != shown_phase_) ShowText();
      if (now >= deadline) return input;
      if (window_) {
        Micros wake = deadline;
        if (text_blinks_) wake = std::min(wake, NextTextBlinkChange(now));
        if (terminal_ != nullptr) {
          wake = std::min({wake, WithDecoderDeadline(deadline, terminal_decoder_),
                           now + kTerminalLookMicros});
        } else {
          wake = std::min(wake, now + kInterruptLookMicros);
        }
        const int wait_ms = static_cast<int>((std::max<Micros>(wake - now, 0) + 999) / 1000);
        SDL_WaitEventTimeout(nullptr, wait_ms);
      } else if (terminal_ == nullptr) {
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::min(deadline - now, kInterruptLookMicros)));
      }
    }
  }

  // A present that runs long (a driver that waits for the monitor's own refresh, a slow
  // compositor) makes the next ones wait as long again, so frames are dropped and the program
  // keeps its pace of 70 frames a second.
  void PresentVga(const VgaState& vga) override {
    if (!window_) return;
    const Micros start = NowMicros();
    if (start < skip_presents_until_) return;
    PageImage(vga, image_);
    window_->Show(image_);
    showed_vga_ = true;
    const Micros end = NowMicros();
    const Micros took = end - start;
    skip_presents_until_ = took > kFrameMicros / 2 ? end + took : 0;
  }

  // A VGA program back in text mode: the window has done its work. A text program: its screen.
  void PresentText(const TextScreen& screen) override {
    if (screen_ == WindowScreen::kVgaPage) {
      if (showed_vga_) window_.reset();
      return;
    }
    text_ = screen;
    text_presented_ = true;
    text_blinks_ = TextScreenBlinks(text_);
    ShowText();
  }

  bool WriteStandardOutput(std::string_view bytes) override {
    if (terminal_ != nullptr) {
      terminal_->Write(bytes);
      return !terminal_->Gone();
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
        std::fflush(stdout) == 0) {
      return true;
    }
    std::fprintf(stderr, "Writing standard output failed: %s.\n", std::strerror(errno));
    return false;
  }

 private:
  // Draws the text screen in the blink phase of now, unless the window shows that already.
  void ShowText() {
    if (!window_ || !text_presented_) return;
    const TextBlinkPhase phase = text_blinks_ ? TextBlinkPhaseAt(NowMicros()) : TextBlinkPhase{};
    if (text_shown_ && SameLook(text_, shown_text_) && phase == shown_phase_) return;
    DrawTextScreen(text_, TextFontData, phase, image_);
    window_->Show(image_);
    shown_text_ = text_;
    shown_phase_ = phase;
    text_shown_ = true;
  }

  // Closing the window is the window going away; presses and typed text are keys, but for the
  // window's own commands.
  void TakeWindowEvents(HostInput& input) {
    SDL_Event event;
    while (window_ && SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT: input.gone = true; return;
        case SDL_KEYDOWN: TakeKeyPress(event.key, input); break;
        case SDL_TEXTINPUT: {
          // The text of a press that was a command or an Alt key is no key of its own.
          if (drop_next_text_) {
            drop_next_text_ = false;
            break;
          }
          const auto* text = reinterpret_cast<const std::uint8_t*>(event.text.text);
          text_decoder_.Feed({text, std::strlen(event.text.text)}, NowMicros(), input.keys);
          break;
        }
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
              event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            window_->Redraw();
          }
          break;
        default: break;
      }
    }
  }

  void TakeKeyPress(const SDL_KeyboardEvent& event, HostInput& input) {
    const SDL_Keysym& key = event.keysym;
    const DesktopKeyPress press{key.scancode, key.sym, ModifiersOf(key.mod),
                               (key.mod & KMOD_NUM) != 0};
    drop_next_text_ = false;
    switch (WindowCommandOf(press)) {
      case WindowCommand::kToggleFullscreen:
        if (event.repeat == 0) window_->ToggleFullscreen();
        drop_next_text_ = true;
        return;
      case WindowCommand::kScreenshot:
        if (event.repeat == 0) SaveShot();
        return;
      case WindowCommand::kNone: break;
    }
    const std::optional<KeyEvent> mapped = MapDesktopKeyPress(press);
    if (!mapped) return;
    input.keys.push_back(*mapped);
    drop_next_text_ = (press.modifiers.bits & KeyModifiers::kAlt) != 0;
  }

  // Saves the screen as last shown and says where, or why not, on standard error.
  void SaveShot() {
    const SavedScreenshot shot = SaveScreenshot(window_->Shown(), program_name_);
    // A terminal held in raw mode takes a line break as CR LF.
    const std::string line = std::string(program_name_) + ": " +
                             (shot.saved ? "screenshot saved as " + shot.name
                                         : "no screenshot saved: " + shot.error) +
                             (terminal_ != nullptr ? "\r\n" : "\n");
    std::fputs(line.c_str(), stderr);
  }

  std::unique_ptr<SdlWindow> window_;
  WindowScreen screen_;
  const char* program_name_;
  TerminalDevice* terminal_;
  TerminalKeyDecoder terminal_decoder_;
  TerminalKeyDecoder text_decoder_;  // the window's typed text is UTF-8, decoded as a terminal's
  bool drop_next_text_ = false;
  ScreenImage image_;  // the frame being drawn
  bool showed_vga_ = false;
  Micros skip_presents_until_ = 0;
  TextScreen text_{};  // a text program's screen as last presented
  bool text_presented_ = false;
  bool text_blinks_ = false;  // its look changes with the blink phase
  TextScreen shown_text_{};  // and as the window shows it
  TextBlinkPhase shown_phase_{};
  bool text_shown_ = false;
};

}  // namespace

int RunOnOpenWindow(std::unique_ptr<SdlWindow> window, WindowScreen screen,
                    const char* program_name, ProgramMain program) {
  ProgramEnd end;
  {
    std::optional<TerminalDevice> terminal;
    if (TerminalDevice::Available()) terminal.emplace(TerminalRestoreString());
    // Without the terminal device's handlers: Ctrl+C is a break request, and output to a closed
    // pipe is a failed write rather than the end of the process.
    struct sigaction interrupt {}, previous_interrupt {}, previous_pipe {};
    if (!terminal) {
      interrupt.sa_handler = OnInterrupt;
      sigemptyset(&interrupt.sa_mask);
      ::sigaction(SIGINT, &interrupt, &previous_interrupt);
      interrupt.sa_handler = SIG_IGN;
      ::sigaction(SIGPIPE, &interrupt, &previous_pipe);
    }
    WindowHost host(std::move(window), screen, program_name, terminal ? &*terminal : nullptr);
    end = RunProgram(host, program);
    if (!terminal) {
      ::sigaction(SIGINT, &previous_interrupt, nullptr);
      ::sigaction(SIGPIPE, &previous_pipe, nullptr);
    }
  }
  return EndTerminalRun(end);
}

}  // namespace pc
