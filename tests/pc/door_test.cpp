// The door host's parts: the DOOR32.SYS drop file, telnet on the caller's connection, the size
// report, and the caller's terminal ending the call when idle or out of the time the drop file
// gives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/host/door/door32_sys.h"
#include "pc/host/door/door_terminal.h"
#include "pc/host/door/telnet.h"
#include "tests/pc/fake_terminal.h"

namespace {

using namespace std::string_literals;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::string DropFileText(std::string_view comm, std::string_view handle,
                         std::string_view emulation, std::string_view end = "\r\n") {
  std::string text;
  for (std::string_view line : {comm, handle, std::string_view("38400"),
                                std::string_view("Mystery BBS 1.0"), std::string_view("7"),
                                std::string_view("Sam Pale"), std::string_view("Pale Heron"),
                                std::string_view("50"), std::string_view(" 42 "), emulation,
                                std::string_view("3")}) {
    text += line;
    text += end;
  }
  return text;
}

TEST(Door32SysTest, ReadsTheFieldsItActsOnAndNamesTheLineOfAnyFault) {
  const pc::DropFileResult telnet = pc::ParseDoor32Sys(DropFileText("2", "5", "1"));
  // An assertion, not an expectation, because the lines below dereference the optional.
  ASSERT_TRUE(telnet.drop_file) << telnet.error;
  EXPECT_EQ(telnet.drop_file->comm, pc::DropFile::Comm::Telnet);
  EXPECT_EQ(telnet.drop_file->socket_handle, 5);
  EXPECT_EQ(telnet.drop_file->minutes_left, 42);
  EXPECT_TRUE(telnet.drop_file->ansi);
  EXPECT_EQ(telnet.drop_file->node, 3);

  // Bare LF line ends must parse as well as CR LF, and emulation 0 means no ANSI.
  const pc::DropFileResult local = pc::ParseDoor32Sys(DropFileText("0", "0", "0", "\n"));
  ASSERT_TRUE(local.drop_file) << local.error;
  EXPECT_EQ(local.drop_file->comm, pc::DropFile::Comm::Local);
  EXPECT_FALSE(local.drop_file->ansi);

  struct Case {
    std::string text;
    std::string error;
  };
  const Case refused[] = {
      {DropFileText("1", "3", "1"), "line 1: serial connections (comm type 1) are not supported"},
      {DropFileText("x", "3", "1"), "line 1: the comm type is not 0, 1 or 2"},
      {DropFileText("2", "-1", "1"), "line 2: the socket handle is not a descriptor number"},
      {DropFileText("2", "4x", "1"), "line 2: the socket handle is not a descriptor number"},
      {DropFileText("2", "4", "7"), "line 10: the emulation is not 0 to 4"},
      {"2\r\n5\r\n", "line 3: missing (a DOOR32.SYS file has 11 lines)"},
      {"", "line 1: missing (a DOOR32.SYS file has 11 lines)"},
      {std::string(5000, '1'), "longer than a drop file can be"},
      {std::string("2\0", 2) + DropFileText("2", "5", "1"), "not a text file"},
  };
  for (const Case& c : refused) {
    const pc::DropFileResult result = pc::ParseDoor32Sys(c.text);
    EXPECT_FALSE(result.drop_file) << c.error;
    EXPECT_EQ(result.error, c.error);
  }
}

TEST(TelnetTest, CommandsAreTakenOutOfTheKeysWhereverTheReadsSplitThem) {
  struct Case {
    const char* what;
    std::string connection;
    std::string data;
  };
  // Literals are broken after an escape such as \x01 where a letter a to f follows, since the
  // compiler would read that letter as another hex digit. The s suffix keeps the NULs inside a
  // literal.
  const Case cases[] = {
      {"plain keys", "abc", "abc"},
      {"negotiations", "\xff\xfb\x01" "a\xff\xfd\x03" "b\xff\xfc\x18\xff\xfe\x1f", "ab"},
      {"a subnegotiation", "x\xff\xfa\x18\x00VT100\xff\xf0y"s, "xy"},
      {"IAC IAC inside a subnegotiation", "\xff\xfa\x1f\xff\xff\x01\xff\xf0z", "z"},
      {"a data byte 255", "\xff\xff", "\xff"},
      {"two-byte commands", "\xff\xf1" "a\xff\xf6" "b", "ab"},
      {"CR NUL and CR LF are one Enter", "a\r\0b\r\nc\rd"s, "a\rb\rc\rd"},
      {"a LF alone stays", "a\nb", "a\nb"},
  };
  for (const Case& c : cases) {
    // Both ends are included, so one of the two reads may be empty. A split inside a command makes
    // the input remember where it was: "\xff\xff" cut at 1 must give nothing definite from the
    // first byte and a single 255 after the second. Each split starts with a new TelnetInput, so
    // no state carries over.
    for (std::size_t split = 0; split <= c.connection.size(); ++split) {
      pc::TelnetInput input;
      std::vector<std::uint8_t> out;
      input.Feed(Bytes(c.connection.substr(0, split)), out);
      input.Feed(Bytes(c.connection.substr(split)), out);
      EXPECT_EQ(Text(out), c.data) << c.what << ", split at " << split;
    }
  }
  // Going out, 255 is doubled, CR LF stays as it is and a CR without LF gets a NUL after it. The
  // length 9 counts that final NUL.
  EXPECT_EQ(pc::TelnetEscape("a\xff" "b\r\nc\r"), std::string("a\xff\xff" "b\r\nc\r\0", 9));
}

TEST(CursorReportTest, TheReportIsTakenOutAndTheRestKept) {
  struct Case {
    std::string bytes;
    std::optional<pc::TerminalSize> size;
    std::string rest;
  };
  // The report gives rows before columns while TerminalSize takes columns first: 24;132 becomes
  // {132, 24}. An arrow key ahead of the report stays in the keys, and a malformed or unfinished
  // report is left untouched.
  const Case cases[] = {
      {"\x1b[25;80R", pc::TerminalSize{80, 25}, ""},
      {"ab\x1b[24;132Rc", pc::TerminalSize{132, 24}, "abc"},
      {"\x1b[A\x1b[50;160R", pc::TerminalSize{160, 50}, "\x1b[A"},
      {"\x1b[25R", std::nullopt, "\x1b[25R"},
      {"\x1b[;80R", std::nullopt, "\x1b[;80R"},
      {"\x1b[25;80", std::nullopt, "\x1b[25;80"},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = Bytes(c.bytes);
    EXPECT_EQ(pc::TakeCursorReport(bytes), c.size) << c.rest;
    EXPECT_EQ(Text(bytes), c.rest);
  }
}

constexpr pc::Micros kSecond = 1'000'000;

TEST(DoorTerminalTest, KeysTypedWhileTheSizeIsAskedAreKept) {
  // The connection's own size is 0 x 0, so the sizes expected below can come only from the report
  // or the default.
  host_test::FakeTerminal connection({0, 0});
  connection.TypeAt(kSecond / 10, "\xff\xfb\x01" "2\x1b[24;80R");
  pc::DoorTerminal caller(connection, true, {});
  caller.QuerySize(2 * kSecond);
  // Saves the cursor, sends it far beyond any real corner so that it stops at the last row and
  // column, asks where it is, and puts it back.
  EXPECT_EQ(connection.Written(), "\x1b[s\x1b[999;999H\x1b[6n\x1b[u");
  EXPECT_EQ(caller.Size(), (pc::TerminalSize{80, 24}));
  // The fake has no events left by now, so this key can come only from what QuerySize set aside.
  EXPECT_EQ(Text(caller.Wait(pc::kNoDeadline, 16).bytes), "2");

  host_test::FakeTerminal silent({0, 0});
  pc::DoorTerminal old_client(silent, false, {});
  old_client.QuerySize(2 * kSecond);
  EXPECT_EQ(old_client.Size(), (pc::TerminalSize{80, 25})) << "no answer: 80 x 25";
  EXPECT_EQ(silent.Now(), 2 * kSecond);
}

TEST(DoorTerminalTest, AnIdleCallerOrTheEndOfTheCallsTimeEndsItWithAWord) {
  host_test::FakeTerminal connection({0, 0});
  connection.TypeAt(5 * kSecond, "a");
  pc::DoorTerminal caller(connection, false, {.idle_limit = 10 * kSecond});
  EXPECT_EQ(Text(caller.Wait(pc::kNoDeadline, 16).bytes), "a");
  // The fake also reports a hang-up once its events are used up, so gone alone proves little. The
  // clock at 15 s, not 5 s, and the parting words show that the idle limit ended the call.
  const pc::TerminalEvents idle = caller.Wait(pc::kNoDeadline, 16);
  EXPECT_TRUE(idle.gone);
  EXPECT_EQ(connection.Now(), 15 * kSecond) << "ten seconds after the last key";
  EXPECT_NE(connection.Written().find("No key for 10 minutes"), std::string::npos);
  EXPECT_TRUE(caller.Gone());

  host_test::FakeTerminal busy({0, 0});
  // A key each second keeps the idle limit from ever being reached, which leaves the session limit
  // to end the call.
  for (int second = 1; second < 60; ++second) busy.TypeAt(second * kSecond, "k");
  pc::DoorTerminal short_call(busy, false, {.idle_limit = 10 * kSecond,
                                            .session_limit = 30 * kSecond});
  while (!short_call.Wait(pc::kNoDeadline, 16).gone) {
  }
  EXPECT_EQ(busy.Now(), 30 * kSecond);
  EXPECT_NE(busy.Written().find("Your time on the board is up"), std::string::npos);
}

pc::DropFile CallWithMinutesLeft(int minutes) {
  pc::DropFile drop_file;
  drop_file.minutes_left = minutes;
  return drop_file;
}

TEST(DoorTerminalTest, TheDropFilesMinutesLeftAreTheCallsTimeAndTenIdleMinutesTheIdleLimit) {
  struct Case {
    int minutes_left;
    pc::Micros seconds;
  };
  // A full day is 86,400,000,000 microseconds, more than 32 bits hold.
  const Case cases[] = {{0, 0}, {1, 60}, {42, 2'520}, {1'440, 86'400}};
  for (const Case& c : cases) {
    const pc::DoorLimits limits = pc::LimitsOf(CallWithMinutesLeft(c.minutes_left));
    EXPECT_EQ(limits.session_limit, c.seconds * kSecond) << c.minutes_left << " minutes left";
    EXPECT_EQ(limits.idle_limit, 600 * kSecond);
  }
}

TEST(DoorTerminalTest, ACallEndsAtItsLastMinuteOrAfterTenMinutesWithoutAKeyAndNotBefore) {
  // A caller typing every 7 seconds, never idle, with two minutes left: the last key before the
  // end comes at 119 s, the next at 126 s.
  host_test::FakeTerminal busy({0, 0});
  // Keys run on to 196 s, so the fake still has events when the call's time is up and cannot hang
  // up by itself.
  for (int second = 7; second < 200; second += 7) busy.TypeAt(second * kSecond, "k");
  pc::DoorTerminal short_call(busy, false, pc::LimitsOf(CallWithMinutesLeft(2)));
  const pc::Micros just_before = 120 * kSecond - 1;
  // Waits return early for keys, hence the loop. The last one runs to its deadline and leaves the
  // clock one microsecond short of the limit.
  while (busy.Now() < just_before) {
    ASSERT_FALSE(short_call.Wait(just_before, 16).gone) << "at " << busy.Now() << " us";
  }
  EXPECT_EQ(busy.Written().find("Your time"), std::string::npos) << "not told yet";
  // The next key is due at 126 s and this wait has no deadline, so the door must cut the wait
  // short by its own limit.
  EXPECT_TRUE(short_call.Wait(pc::kNoDeadline, 16).gone);
  EXPECT_EQ(busy.Now(), 120 * kSecond) << "the call ends at the minute mark";
  EXPECT_NE(busy.Written().find("Your time on the board is up"), std::string::npos);

  // A caller with an hour left who types once at 5 s and then nothing.
  host_test::FakeTerminal quiet({0, 0});
  quiet.TypeAt(5 * kSecond, "k");
  pc::DoorTerminal idle_call(quiet, false, pc::LimitsOf(CallWithMinutesLeft(60)));
  EXPECT_EQ(Text(idle_call.Wait(pc::kNoDeadline, 16).bytes), "k");
  // This wait returns without a key, and that must not restart the idle count: the next one still
  // ends at 5 + 600 seconds. The hour of session time is far from over.
  EXPECT_FALSE(idle_call.Wait(605 * kSecond - 1, 16).gone);
  EXPECT_EQ(quiet.Now(), 605 * kSecond - 1);
  EXPECT_TRUE(idle_call.Wait(pc::kNoDeadline, 16).gone);
  EXPECT_EQ(quiet.Now(), 605 * kSecond) << "ten minutes after the last key";
  EXPECT_NE(quiet.Written().find("No key for 10 minutes"), std::string::npos);
}

TEST(DoorTerminalTest, WritesGoOutTelnetEscaped) {
  host_test::FakeTerminal connection({0, 0});
  pc::DoorTerminal caller(connection, true, {});
  caller.Write("\xff\r");
  // The CR is the last byte of the write and gets its NUL at once, without waiting to see whether
  // an LF follows.
  EXPECT_EQ(connection.Written(), std::string("\xff\xff\r\0", 4));
}

}  // namespace
