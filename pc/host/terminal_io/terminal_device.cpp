// Raw mode, signals and I/O of the controlling terminal; see terminal_device.h.
#include "pc/host/terminal_io/terminal_device.h"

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

#include "pc/host/terminal_io/monotonic_clock.h"

namespace pc {
namespace {

// State shared with the signal handlers: plain values, written before handlers are installed.
struct SignalState {
  int input_fd = STDIN_FILENO;
  int output_fd = STDOUT_FILENO;
  termios saved_modes{};
  bool have_saved_modes = false;
  int wake_pipe[2] = {-1, -1};
  char restore[256] = {};
  std::size_t restore_length = 0;
  volatile sig_atomic_t holding = 0;  // a device holds the terminal in raw mode
  volatile sig_atomic_t interrupt = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t stop = 0;
  volatile sig_atomic_t continued = 0;
  volatile sig_atomic_t terminate_signal = 0;
  struct sigaction previous[NSIG] = {};  // dispositions to put back on restore
};
SignalState g_signals;

// The signals whose default action ends the process, apart from the break (SIGINT), the crash
// signals below, and the two that report a failed write: SIGPIPE (ignored here, so the write
// fails with EPIPE) and SIGXFSZ (ignored by file output, so the write fails with EFBIG). They end
// the program from the waiting loop, with the terminal restored.
constexpr int kTerminateSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                                     SIGVTALRM, SIGPROF, SIGXCPU, SIGIO, SIGPWR, SIGSTKFLT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

template <typename Action>
void ForEachTerminateSignal(Action action) {
  for (int signal_number : kTerminateSignals) action(signal_number);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    action(signal_number);
  }
}

void Wake() {
  const char byte = 0;
  [[maybe_unused]] const ssize_t ignored = ::write(g_signals.wake_pipe[1], &byte, 1);
}

// Async-signal-safe: write() and tcsetattr() only. TCSANOW, so that neither a stuck terminal
// blocks the way out nor are keys typed ahead thrown away.
void RestoreFromHandler() {
  [[maybe_unused]] const ssize_t ignored =
      ::write(g_signals.output_fd, g_signals.restore, g_signals.restore_length);
  if (g_signals.have_saved_modes) {
    ::tcsetattr(g_signals.input_fd, TCSANOW, &g_signals.saved_modes);
  }
}

void OnInterrupt(int) {
  g_signals.interrupt = 1;
  Wake();
}
void OnResize(int) {
  g_signals.resized = 1;
  Wake();
}
void OnStop(int) {
  g_signals.stop = 1;
  Wake();
}
void OnContinue(int) {
  g_signals.continued = 1;
  Wake();
}
void OnTerminate(int signal_number) {
  g_signals.terminate_signal = signal_number;
  Wake();
}
void OnCrash(int signal_number) {
  RestoreFromHandler();
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

// Raw input and output, except that the interrupt and suspend keys still raise their signals.
void EnterRawMode() {
  termios raw = g_signals.saved_modes;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                        ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_lflag |= ISIG;
  raw.c_cc[VQUIT] = _POSIX_VDISABLE;
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(g_signals.input_fd, TCSANOW, &raw);
}

void Install(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  ::sigaction(signal_number, &action, &g_signals.previous[signal_number]);
}

// A signal the caller ignores stays ignored: under nohup a hang-up then shows as the terminal
// going away, and without job control Ctrl+Z does nothing.
void InstallUnlessIgnored(int signal_number, void (*handler)(int), int flags) {
  Install(signal_number, handler, flags);
  if (g_signals.previous[signal_number].sa_handler == SIG_IGN) {
    ::sigaction(signal_number, &g_signals.previous[signal_number], nullptr);
  }
}

void Uninstall(int signal_number) {
  ::sigaction(signal_number, &g_signals.previous[signal_number], nullptr);
}

// The output opened again as a description of its own, non-blocking; -1 where it cannot be.
int OpenNonBlocking(int fd) {
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  return ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

bool Happened(const TerminalEvents& events) {
  return !events.bytes.empty() || events.interrupt || events.redraw ||
         events.terminate_signal != 0 || events.gone;
}

}  // namespace

bool TerminalDevice::Available() { return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO); }

void TerminalDevice::RestoreBeforeExit() {
  if (!g_signals.holding) return;
  g_signals.holding = 0;
  RestoreFromHandler();
  // Output was raw, so the line feed of a last message left the cursor where the line ended.
  [[maybe_unused]] const ssize_t ignored = ::write(g_signals.output_fd, "\r", 1);
}

Micros TerminalDevice::Now() { return MonotonicMicros() - stopped_; }

TerminalDevice::TerminalDevice(std::string restore, int input_fd, int output_fd)
    : output_fd_(OpenNonBlocking(output_fd)) {
  own_output_ = output_fd_ >= 0;
  if (!own_output_) output_fd_ = output_fd;
  g_signals.input_fd = input_fd;
  g_signals.output_fd = output_fd;
  g_signals.restore_length = std::min(restore.size(), sizeof(g_signals.restore));
  restore.copy(g_signals.restore, g_signals.restore_length);
  g_signals.have_saved_modes = ::tcgetattr(input_fd, &g_signals.saved_modes) == 0;
  for (volatile sig_atomic_t* flag : {&g_signals.interrupt, &g_signals.resized, &g_signals.stop,
                                       &g_signals.continued, &g_signals.terminate_signal}) {
    *flag = 0;
  }
  if (::pipe2(g_signals.wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    g_signals.wake_pipe[0] = g_signals.wake_pipe[1] = -1;
  }
  Install(SIGINT, OnInterrupt, 0);
  Install(SIGWINCH, OnResize, SA_RESTART);
  Install(SIGCONT, OnContinue, SA_RESTART);
  InstallUnlessIgnored(SIGTSTP, OnStop, SA_RESTART);
  ForEachTerminateSignal(
      [](int signal_number) { InstallUnlessIgnored(signal_number, OnTerminate, 0); });
  for (int signal_number : kCrashSignals) Install(signal_number, OnCrash, SA_RESETHAND);
  ::signal(SIGPIPE, SIG_IGN);
  EnterRawMode();
  g_signals.holding = 1;
}

TerminalDevice::~TerminalDevice() {
  Restore();
  for (int fd : g_signals.wake_pipe) {
    if (fd >= 0) ::close(fd);
  }
  g_signals.wake_pipe[0] = g_signals.wake_pipe[1] = -1;
  if (own_output_) ::close(output_fd_);
}

void TerminalDevice::Restore() {
  if (restored_) return;
  restored_ = true;
  const bool held = g_signals.holding;  // not when RestoreBeforeExit did it already
  g_signals.holding = 0;
  for (int signal_number : {SIGINT, SIGWINCH, SIGCONT, SIGTSTP}) Uninstall(signal_number);
  ForEachTerminateSignal(Uninstall);
  for (int signal_number : kCrashSignals) Uninstall(signal_number);
  if (held) PutBack();
}

void TerminalDevice::PutBack() {
  if (gone_) return;
  Write(std::string_view(g_signals.restore, g_signals.restore_length));
  if (g_signals.have_saved_modes) {
    ::tcsetattr(g_signals.input_fd, TCSADRAIN, &g_signals.saved_modes);
  }
}

TerminalSize TerminalDevice::Size() const {
  winsize size{};
  if (::ioctl(g_signals.output_fd, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_col, size.ws_row};
}

void TerminalDevice::Write(std::string_view bytes) {
  Send(bytes);
  while (Sending()) {
    pollfd out{output_fd_, POLLOUT, 0};
    ::poll(&out, 1, 100);
    SendWhatFits();
  }
}

void TerminalDevice::Send(std::string_view bytes) {
  if (gone_) return;
  if (Sending()) {
    unsent_ += bytes;
    return;
  }
  bytes.remove_prefix(WriteNow(bytes));
  unsent_.assign(bytes);
  unsent_from_ = 0;
}

bool TerminalDevice::DropUnsent() {
  const bool dropped = Sending();
  unsent_.clear();
  unsent_from_ = 0;
  return dropped;
}

void TerminalDevice::SendWhatFits() {
  unsent_from_ += WriteNow(std::string_view(unsent_).substr(unsent_from_));
  if (!Sending() || gone_) DropUnsent();
}

std::size_t TerminalDevice::WriteNow(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size() && !gone_) {
    const ssize_t written = ::write(output_fd_, bytes.data() + done, bytes.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && errno == EAGAIN) {
      break;
    } else {
      gone_ = true;
    }
  }
  return done;
}

// The terminal as the shell needs it, then the process stopped by the signal's default action.
// Once continued, the time stopped is left out of the clock, so the program carries on where it
// was rather than racing to catch up.
void TerminalDevice::Suspend() {
  g_signals.stop = 0;
  g_signals.holding = 0;
  DropUnsent();  // the screen is drawn afresh after the continue
  PutBack();
  struct sigaction ours {}, stop_default {};
  stop_default.sa_handler = SIG_DFL;
  sigemptyset(&stop_default.sa_mask);
  ::sigaction(SIGTSTP, &stop_default, &ours);
  const Micros stopped_at = MonotonicMicros();
  ::raise(SIGTSTP);
  stopped_ += MonotonicMicros() - stopped_at;
  ::sigaction(SIGTSTP, &ours, nullptr);
  g_signals.holding = 1;
  g_signals.continued = 1;
}

// Waits once more while output still goes out and nothing else has happened before the deadline.
TerminalEvents TerminalDevice::Wait(Micros deadline, std::size_t read_limit) {
  for (;;) {
    TerminalEvents events = WaitOnce(deadline, read_limit);
    if (!Sending() || Happened(events) || Now() >= deadline) return events;
  }
}

TerminalEvents TerminalDevice::WaitOnce(Micros deadline, std::size_t read_limit) {
  TerminalEvents events;
  // Without a read to make, the terminal is watched for a hang-up only (reported whatever the
  // events asked for), so bytes typed meanwhile do not wake the wait.
  // POLLRDHUP: a socket whose peer has closed (a BBS caller who hung up) is seen as gone even in
  // a wait that reads nothing.
  const short input_events = static_cast<short>((read_limit > 0 ? POLLIN : 0) | POLLRDHUP);
  pollfd fds[3] = {{g_signals.input_fd, input_events, 0},
                   {g_signals.wake_pipe[0], POLLIN, 0},
                   {Sending() ? output_fd_ : -1, POLLOUT, 0}};
  const Micros now = Now();
  const Micros wait = deadline <= now ? 0 : deadline - now;
  timespec timeout{};
  timespec* timeout_pointer = nullptr;
  if (deadline != kNoDeadline) {
    timeout.tv_sec = static_cast<time_t>(wait / 1000000);
    timeout.tv_nsec = static_cast<long>(wait % 1000000) * 1000;
    timeout_pointer = &timeout;
  }
  const int ready = ::ppoll(fds, 3, timeout_pointer, nullptr);
  if (ready > 0 && (fds[1].revents & POLLIN)) {
    char drain[64];
    while (::read(g_signals.wake_pipe[0], drain, sizeof drain) > 0) {
    }
  }
  if (ready > 0 && fds[2].revents != 0) SendWhatFits();
  const short input_ready = ready > 0 ? fds[0].revents : 0;
  if (read_limit > 0 && (input_ready & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) {
    std::uint8_t buffer[4096];
    const ssize_t count =
        ::read(g_signals.input_fd, buffer, std::min(read_limit, sizeof buffer));
    if (count > 0) {
      events.bytes.assign(buffer, buffer + count);
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
      gone_ = true;
    }
  } else if (input_ready & (POLLHUP | POLLRDHUP | POLLERR | POLLNVAL)) {
    gone_ = true;
  }
  if (g_signals.stop && !gone_) Suspend();
  if (g_signals.continued) {
    g_signals.continued = 0;
    if (!gone_) EnterRawMode();
    events.redraw = true;
  }
  events.gone = gone_;
  if (g_signals.interrupt) {
    g_signals.interrupt = 0;
    events.interrupt = true;
  }
  if (g_signals.resized) {
    g_signals.resized = 0;
    events.redraw = true;
  }
  events.terminate_signal = g_signals.terminate_signal;
  return events;
}

}  // namespace pc
