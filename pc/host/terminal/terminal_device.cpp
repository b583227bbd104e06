// Raw mode, signals and I/O of the controlling terminal; see terminal_device.h.
#include "pc/host/terminal/terminal_device.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>

#include "pc/host/monotonic_clock.h"

namespace pc {
namespace {

// State shared with the signal handlers: plain values, written before handlers are installed.
struct SignalState {
  int input_fd = STDIN_FILENO;
  int output_fd = STDOUT_FILENO;
  termios saved_modes{};
  // False when the modes could not be read; then none are put back.
  bool have_saved_modes = false;
  // Handlers write a byte to [1] and Wait polls [0], so a signal that lands just before the poll
  // still ends it.
  int wake_pipe[2] = {-1, -1};
  char restore[256] = {};
  std::size_t restore_length = 0;
  volatile sig_atomic_t interrupt = 0;
  volatile sig_atomic_t redraw = 0;
  volatile sig_atomic_t terminate_signal = 0;
  // Indexed by signal number, hence NSIG entries.
  struct sigaction previous[NSIG] = {};  // dispositions to put back on restore
};
// Handlers receive only a signal number, so their state has to be global. It holds one terminal: a
// second TerminalDevice alive at the same time would overwrite the first one's saved modes and
// dispositions.
SignalState g_signals;

constexpr int kTerminateSignals[] = {SIGTERM, SIGHUP, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

// The result can be ignored: the pipe does not block, and if it is full there are already bytes in
// it to wake the poll.
void Wake() {
  const char byte = 0;
  [[maybe_unused]] const ssize_t ignored = ::write(g_signals.wake_pipe[1], &byte, 1);
}

// Async-signal-safe: write() and tcsetattr() only.
void RestoreFromHandler() {
  [[maybe_unused]] const ssize_t ignored =
      ::write(g_signals.output_fd, g_signals.restore, g_signals.restore_length);
  if (g_signals.have_saved_modes) {
    ::tcsetattr(g_signals.input_fd, TCSAFLUSH, &g_signals.saved_modes);
  }
}

void OnInterrupt(int) {
  g_signals.interrupt = 1;
  Wake();
}
void OnRedraw(int) {
  g_signals.redraw = 1;
  Wake();
}
// Only records the signal. The process runs on until the caller of Wait sees terminate_signal and
// acts on it.
void OnTerminate(int signal_number) {
  g_signals.terminate_signal = signal_number;
  Wake();
}
// Puts the terminal back first, then raises the signal again under its default action, so the
// process still ends by that signal.
void OnCrash(int signal_number) {
  RestoreFromHandler();
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

void EnterRawMode();

// SIGTSTP is blocked while its own handler runs, so the raised signal stays pending and stops the
// process when this returns. The terminal is back in its saved modes by then.
void OnStop(int) {
  RestoreFromHandler();
  ::signal(SIGTSTP, SIG_DFL);
  ::raise(SIGTSTP);
}

// Undoes OnStop: its handler is installed again, since OnStop left the default action in place,
// and raw mode is entered anew. The continue is then reported as a redraw, because the screen may
// have changed meanwhile.
void OnContinue(int) {
  ::signal(SIGTSTP, OnStop);
  EnterRawMode();
  OnRedraw(SIGCONT);
}

// Derives the raw modes from the saved ones, so settings not named here are kept. Without ISIG,
// Ctrl+C arrives as byte 3 instead of raising SIGINT; without ICRNL, Enter arrives as CR; without
// OPOST, a LF written is not turned into CR LF.
void EnterRawMode() {
  termios raw = g_signals.saved_modes;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                        ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag |= CS8;
  // A read returns as soon as one byte is there, with no timer between bytes.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(g_signals.input_fd, TCSAFLUSH, &raw);
}

// Keeps the earlier disposition for Uninstall. Installing the same signal twice would replace it
// with our own handler.
void Install(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  ::sigaction(signal_number, &action, &g_signals.previous[signal_number]);
}

void Uninstall(int signal_number) {
  ::sigaction(signal_number, &g_signals.previous[signal_number], nullptr);
}

}  // namespace

bool TerminalDevice::Available() { return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO); }

Micros TerminalDevice::Now() { return MonotonicMicros(); }

// Fills the shared state and opens the pipe before any handler is installed, since the handlers
// use both. Raw mode comes last, when the handlers that can undo it are in place.
TerminalDevice::TerminalDevice(std::string restore, int input_fd, int output_fd) {
  g_signals.input_fd = input_fd;
  g_signals.output_fd = output_fd;
  // A restore sequence longer than the 256-byte buffer is cut off there.
  g_signals.restore_length = std::min(restore.size(), sizeof(g_signals.restore));
  restore.copy(g_signals.restore, g_signals.restore_length);
  g_signals.have_saved_modes = ::tcgetattr(input_fd, &g_signals.saved_modes) == 0;
  if (::pipe2(g_signals.wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    // ppoll skips negative descriptors, so Wait still works without the pipe.
    g_signals.wake_pipe[0] = g_signals.wake_pipe[1] = -1;
  }
  Install(SIGINT, OnInterrupt, 0);
  Install(SIGWINCH, OnRedraw, SA_RESTART);
  Install(SIGCONT, OnContinue, SA_RESTART);
  Install(SIGTSTP, OnStop, 0);
  for (int signal_number : kTerminateSignals) {
    // A signal the caller ignores stays ignored (nohup): a hang-up then shows as the terminal
    // going away.
    Install(signal_number, OnTerminate, 0);
    if (g_signals.previous[signal_number].sa_handler == SIG_IGN) {
      ::sigaction(signal_number, &g_signals.previous[signal_number], nullptr);
    }
  }
  for (int signal_number : kCrashSignals) Install(signal_number, OnCrash, SA_RESETHAND);
  ::signal(SIGPIPE, SIG_IGN);
  EnterRawMode();
}

TerminalDevice::~TerminalDevice() {
  // Must precede closing the pipe: until the handlers are gone, a signal could still write to it.
  Restore();
  for (int fd : g_signals.wake_pipe) {
    if (fd >= 0) ::close(fd);
  }
  g_signals.wake_pipe[0] = g_signals.wake_pipe[1] = -1;
}

void TerminalDevice::Restore() {
  if (restored_) return;
  restored_ = true;
  // Handlers go first; otherwise a SIGCONT arriving later could switch the terminal back to raw
  // mode.
  for (int signal_number : {SIGINT, SIGWINCH, SIGCONT, SIGTSTP}) Uninstall(signal_number);
  for (int signal_number : kTerminateSignals) Uninstall(signal_number);
  for (int signal_number : kCrashSignals) Uninstall(signal_number);
  if (!gone_) {
    // Written before the modes change; TCSADRAIN then waits until it has been sent, and keeps
    // unread input.
    Write(std::string_view(g_signals.restore, g_signals.restore_length));
    if (g_signals.have_saved_modes) {
      ::tcsetattr(g_signals.input_fd, TCSADRAIN, &g_signals.saved_modes);
    }
  }
}

// Gives 0 by 0 when the output has no window size to report.
TerminalSize TerminalDevice::Size() const {
  winsize size{};
  if (::ioctl(g_signals.output_fd, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_col, size.ws_row};
}

// Continues after partial writes and interruptions, and waits up to 100 ms at a time while the
// terminal takes nothing. On other errors the remaining bytes are dropped and the terminal counts
// as gone. SIGPIPE is ignored, so a closed pipe also ends up here as an error.
void TerminalDevice::Write(std::string_view bytes) {
  while (!bytes.empty() && !gone_) {
    const ssize_t written = ::write(g_signals.output_fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && errno == EAGAIN) {
      pollfd out{g_signals.output_fd, POLLOUT, 0};
      ::poll(&out, 1, 100);
    } else {
      gone_ = true;
    }
  }
}

// Does one poll and at most one read, so it can return before the deadline with nothing to report,
// for instance when a signal interrupts it.
TerminalEvents TerminalDevice::Wait(Micros deadline) {
  TerminalEvents events;
  pollfd fds[2] = {{g_signals.input_fd, POLLIN, 0}, {g_signals.wake_pipe[0], POLLIN, 0}};
  const Micros now = Now();
  const Micros wait = deadline <= now ? 0 : deadline - now;
  timespec timeout{};
  timespec* timeout_pointer = nullptr;
  if (deadline != kNoDeadline) {
    // A wait of 2,500,000 microseconds becomes 2 s and 500,000,000 ns.
    timeout.tv_sec = static_cast<time_t>(wait / 1000000);
    timeout.tv_nsec = static_cast<long>(wait % 1000000) * 1000;
    timeout_pointer = &timeout;
  }
  const int ready = ::ppoll(fds, 2, timeout_pointer, nullptr);
  // The pipe is drained before the flags are read. In the other order, a signal landing in between
  // would lose its wake-up byte while its flag went unseen until some later wait.
  if (ready > 0 && (fds[1].revents & POLLIN)) {
    char drain[64];
    while (::read(g_signals.wake_pipe[0], drain, sizeof drain) > 0) {
    }
  }
  if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
    std::uint8_t buffer[4096];
    const ssize_t count = ::read(g_signals.input_fd, buffer, sizeof buffer);
    if (count > 0) {
      events.bytes.assign(buffer, buffer + count);
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
      gone_ = true;
    }
  }
  events.gone = gone_;
  // Several interrupts since the last wait are reported as one.
  if (g_signals.interrupt) {
    g_signals.interrupt = 0;
    events.interrupt = true;
  }
  if (g_signals.redraw) {
    g_signals.redraw = 0;
    events.redraw = true;
  }
  // Not cleared, unlike the two flags above, so later waits report it again.
  events.terminate_signal = g_signals.terminate_signal;
  return events;
}

}  // namespace pc
