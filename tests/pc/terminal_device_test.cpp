// The controlling terminal as a device, on a pseudo-terminal and a pipe: raw mode and its
// restoration, bytes typed before raw mode kept, reads no larger than allowed, a read of nothing
// (end of file) or an error (EIO, the other side closed) as the terminal going away, the signals
// that end a program, a stop with the terminal restored and raw mode again on continue, and
// bytes handed over without waiting that go out whole and in order as the terminal drains.
#include "pc/host/terminal_io/terminal_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "pc/host/terminal_io/monotonic_clock.h"

namespace {

struct PseudoTerminal {
  PseudoTerminal() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0) {
      slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    }
  }
  ~PseudoTerminal() {
    for (int fd : {master, slave}) {
      if (fd >= 0) ::close(fd);
    }
  }
  std::string ReadMaster() {
    std::string bytes;
    char buffer[256];
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    for (ssize_t count; (count = ::read(master, buffer, sizeof buffer)) > 0;) {
      bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return bytes;
  }
  // Waits up to 10 s for the program's output to reach the given length.
  std::string ReadMaster(std::size_t length) {
    std::string bytes;
    pollfd ready{master, POLLIN, 0};
    while (bytes.size() < length && ::poll(&ready, 1, 10'000) > 0) {
      char buffer[256];
      const ssize_t count = ::read(master, buffer, std::min(sizeof buffer, length - bytes.size()));
      if (count <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return bytes;
  }
  void Type(std::string_view bytes) const {
    ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  int master = -1;
  int slave = -1;
};

bool Canonical(int fd) {
  termios modes{};
  ::tcgetattr(fd, &modes);
  return (modes.c_lflag & ICANON) != 0;
}

std::string Text(const pc::TerminalEvents& events) {
  return std::string(events.bytes.begin(), events.bytes.end());
}

TEST(TerminalDeviceTest, HoldsRawModeAndRestoresModesAndLookOnce) {
  PseudoTerminal pty;
  ASSERT_GE(pty.slave, 0);
  ASSERT_TRUE(Canonical(pty.slave));
  {
    pc::TerminalDevice device("<restore>", pty.slave, pty.slave);
    EXPECT_FALSE(Canonical(pty.slave));
    device.Write("frame");
    device.Restore();
    EXPECT_TRUE(Canonical(pty.slave));
  }
  EXPECT_EQ(pty.ReadMaster(), "frame<restore>") << "the destructor does not restore twice";

  {
    pc::TerminalDevice device("<restore>", pty.slave, pty.slave);
    pc::TerminalDevice::RestoreBeforeExit();
    EXPECT_TRUE(Canonical(pty.slave));
  }
  EXPECT_EQ(pty.ReadMaster(), "<restore>\r") << "restored once, for a library's exit()";
}

TEST(TerminalDeviceTest, ReadsNoMoreThanAllowedAndKeepsWhatWasTypedBeforeRawMode) {
  PseudoTerminal pty;
  ASSERT_GE(pty.slave, 0);
  pty.Type("ab");  // while the terminal still edits lines
  ASSERT_EQ(pty.ReadMaster(2), "ab") << "their echo: the terminal holds them";
  pc::TerminalDevice device("", pty.slave, pty.slave);
  pty.Type("cd");
  EXPECT_EQ(Text(device.Wait(device.Now() + 1'000'000, 1)), "a");
  const pc::TerminalEvents none = device.Wait(device.Now() + 10'000, 0);
  EXPECT_TRUE(none.bytes.empty());
  EXPECT_FALSE(none.gone);
  std::string rest;
  while (rest.size() < 3) {
    const std::string read = Text(device.Wait(device.Now() + 1'000'000, 2));
    ASSERT_FALSE(read.empty());
    ASSERT_LE(read.size(), 2u);
    rest += read;
  }
  EXPECT_EQ(rest, "bcd");
}

// Far more than a pseudo-terminal holds goes to it while nothing reads it: Send returns with the
// rest kept, and a wait passes it on once a reader takes it, ending when the last has gone.
TEST(TerminalDeviceTest, SendNeverWaitsAndTheWaitsPassTheRestOnInOrder) {
  PseudoTerminal pty;
  ASSERT_GE(pty.slave, 0);
  std::string frame;
  for (int i = 0; frame.size() < 1'000'000; ++i) frame += std::to_string(i) + ",";
  pc::TerminalDevice device("<restore>", pty.slave, pty.slave);
  device.Send(frame);
  ASSERT_TRUE(device.Sending()) << "it returned with bytes the terminal could not take";
  device.Send("<next>");
  EXPECT_EQ(::fcntl(pty.slave, F_GETFL) & O_NONBLOCK, 0) << "the shared description blocks";

  const std::string expected = frame + "<next><end>";
  std::string received;
  std::thread reader([&] { received = pty.ReadMaster(expected.size()); });
  const pc::TerminalEvents events = device.Wait(pc::kNoDeadline, 0);
  EXPECT_FALSE(device.Sending());
  EXPECT_FALSE(events.gone);
  device.Write("<end>");
  reader.join();
  EXPECT_TRUE(received == expected) << "received " << received.size() << " bytes of "
                                    << expected.size();
}

TEST(TerminalDeviceTest, AClosedTerminalIsGoneWhetherAWaitReadsOrNot) {
  for (const std::size_t read_limit : {16, 0}) {
    PseudoTerminal pty;
    ASSERT_GE(pty.slave, 0);
    pc::TerminalDevice device("", pty.slave, pty.slave);
    ::close(pty.master);  // reads now fail with EIO
    pty.master = -1;
    EXPECT_TRUE(device.Wait(pc::kNoDeadline, read_limit).gone) << read_limit;
    EXPECT_TRUE(device.Gone());
  }
}

TEST(TerminalDeviceTest, EndOfInputIsTheTerminalGoingAway) {
  int input[2];
  ASSERT_EQ(::pipe(input), 0);
  ::close(input[1]);
  const int output = ::open("/dev/null", O_WRONLY);
  {
    pc::TerminalDevice device("", input[0], output);
    EXPECT_TRUE(device.Wait(pc::kNoDeadline, 16).gone) << "a read of 0 bytes, never a spin";
  }
  ::close(input[0]);
  ::close(output);
}

TEST(TerminalDeviceTest, EverySignalThatWouldEndTheProcessIsReportedToTheWait) {
  const int signals[] = {SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,   SIGALRM,  SIGVTALRM,
                         SIGPROF, SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT, SIGRTMIN, SIGRTMAX};
  PseudoTerminal pty;
  ASSERT_GE(pty.slave, 0);
  for (int signal_number : signals) {
    pc::TerminalDevice device("", pty.slave, pty.slave);
    ::raise(signal_number);
    EXPECT_EQ(device.Wait(device.Now() + 1'000'000, 0).terminate_signal, signal_number)
        << strsignal(signal_number);
  }

  std::signal(SIGUSR1, SIG_IGN);  // as nohup leaves SIGHUP
  {
    pc::TerminalDevice device("", pty.slave, pty.slave);
    ::raise(SIGUSR1);
    EXPECT_EQ(device.Wait(device.Now(), 0).terminate_signal, 0) << "an ignored signal stays so";
  }
  std::signal(SIGUSR1, SIG_DFL);
}

// SIGTSTP (what Ctrl+Z raises) restores the terminal and stops the process; SIGCONT brings raw
// mode back with a redraw, and the time stopped does not count. The stopped program is a child
// in a process group of its own, as a shell runs it.
TEST(TerminalDeviceTest, AStopRestoresTheTerminalAndAContinueResumesWithoutTheTimeStopped) {
  constexpr pc::Micros kStoppedMicros = 100'000;
  PseudoTerminal pty;
  ASSERT_GE(pty.slave, 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setpgid(0, 0);
    pc::TerminalDevice device("<restore>", pty.slave, pty.slave);
    device.Write("<ready>");
    const pc::Micros real_before = pc::MonotonicMicros();
    const pc::Micros before = device.Now();
    pc::TerminalEvents events;
    while (!events.redraw) events = device.Wait(pc::kNoDeadline, 0);
    const pc::Micros elapsed = device.Now() - before;
    // The parent keeps this process stopped for kStoppedMicros at least; the device's clock must
    // leave out all of that, however long the process itself took to get there and back.
    const pc::Micros left_out = pc::MonotonicMicros() - real_before - elapsed;
    ::_exit(Canonical(pty.slave) ? 2 : left_out < kStoppedMicros ? 3 : 0);
  }
  ASSERT_EQ(pty.ReadMaster(7), "<ready>");
  ::kill(child, SIGTSTP);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_TRUE(Canonical(pty.slave));
  EXPECT_EQ(pty.ReadMaster(9), "<restore>");
  ::usleep(kStoppedMicros);  // real time passes while the child is stopped
  ::kill(child, SIGCONT);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 2) << "raw mode again after the continue";
  EXPECT_NE(WEXITSTATUS(status), 3) << "the time stopped counted as time passed";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
