// The controlling terminal as a device, on a pseudo-terminal and a pipe: raw mode and its
// restoration, and a read of nothing (end of file) or an error (EIO, the other side closed) as
// the terminal going away.
#include "pc/host/terminal/terminal_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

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
  int master = -1;
  int slave = -1;
};

bool Canonical(int fd) {
  termios modes{};
  ::tcgetattr(fd, &modes);
  return (modes.c_lflag & ICANON) != 0;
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
}

TEST(TerminalDeviceTest, BytesAreReadAndAClosedTerminalIsGone) {
  PseudoTerminal pty;
  ASSERT_GE(pty.slave, 0);
  pc::TerminalDevice device("", pty.slave, pty.slave);
  ASSERT_EQ(::write(pty.master, "ab", 2), 2);
  const pc::TerminalEvents typed = device.Wait(device.Now() + 1'000'000);
  EXPECT_EQ(std::string(typed.bytes.begin(), typed.bytes.end()), "ab");
  EXPECT_FALSE(typed.gone);

  ::close(pty.master);  // reads now fail with EIO
  pty.master = -1;
  EXPECT_TRUE(device.Wait(pc::kNoDeadline).gone);
  EXPECT_TRUE(device.Gone());
}

TEST(TerminalDeviceTest, EndOfInputIsTheTerminalGoingAway) {
  int input[2];
  ASSERT_EQ(::pipe(input), 0);
  ::close(input[1]);
  const int output = ::open("/dev/null", O_WRONLY);
  {
    pc::TerminalDevice device("", input[0], output);
    EXPECT_TRUE(device.Wait(pc::kNoDeadline).gone) << "a read of 0 bytes, never a spin";
  }
  ::close(input[0]);
  ::close(output);
}

}  // namespace
