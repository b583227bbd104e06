// The machine's rules for every host: power-on, presenting (before a key read blocks, at most once
// a frame while pausing), what a host's input does - keys queued, the break acted on, a vanished
// terminal or a terminating signal ending the program - and the pace on a host with a real clock:
// pauses on the hardware's time, one wake-up a frame, keys seen within a frame, no racing after a
// stall.
#include "pc/machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "pc/host/scripted/scripted_host.h"
#include "pc/ports.h"
#include "pc/program_runner.h"
#include "pc/random.h"
#include "pc/vga/retrace_clock.h"
#include "pc/vga/vga.h"
#include "tests/support/scripted_run.h"

namespace {

using test_support::RowText;

// Notes what the terminal showed when the program first blocked for a key.
class BlockingHost : public pc::ScriptedHost {
 public:
  pc::HostInput WaitInput(pc::Micros deadline, pc::KeyWait keys) override {
    if (deadline == pc::kNoDeadline && shown_when_blocked.empty()) {
      shown_when_blocked = PresentCount() > 0 ? RowText(LastPresented(), 1, 1, 5) : "(nothing)";
    }
    return ScriptedHost::WaitInput(deadline, keys);
  }
  std::string shown_when_blocked;
};

TEST(MachineTest, AKeyReadShowsTheScreenBeforeItBlocks) {
  BlockingHost host;
  host.Type("k");
  pc::Boot(host);
  for (char c : std::string_view("HELLO")) pc::WriteCharacter(pc::Text(), c);
  EXPECT_EQ(pc::ReadKey(), 'k');
  EXPECT_EQ(host.shown_when_blocked, "HELLO");
}

TEST(MachineTest, APauseSleepsItsTimeAndPresentsOncePerFrame) {
  pc::ScriptedHost host;
  pc::Boot(host);
  pc::PauseMs(1000);
  EXPECT_EQ(host.NowMicros(), 1'000'000);
  EXPECT_EQ(host.PresentCount(), 71) << "at 0 and every 14,268 us after";
}

TEST(MachineTest, HostInputQueuesKeysAndEndsTheProgramWhenTheTerminalGoesOrASignalComes) {
  struct EndingHost : pc::ScriptedHost {
    pc::HostInput ending;
    pc::HostInput WaitInput(pc::Micros, pc::KeyWait) override { return ending; }
  };
  struct Case {
    const char* what;
    pc::HostInput input;
    pc::ProgramEnd end;
    int presents_after_end;
  };
  const Case cases[] = {
      {"gone", {.keys = {}, .gone = true}, {255, 0}, 1},
      {"SIGTERM", {.keys = {}, .terminate_signal = 15}, {143, 15}, 0},
      {"a break key", {.keys = {{pc::KeyEvent::Kind::Break, 0}}, .gone = false}, {255, 0}, 1},
  };
  for (const Case& c : cases) {
    EndingHost host;
    host.ending = c.input;
    const pc::ProgramEnd end = pc::RunProgram(host, [] {
      pc::PresentNow();
      pc::ReadKey();
    });
    EXPECT_EQ(end, c.end) << c.what;
    EXPECT_EQ(host.PresentCount(), 2 + c.presents_after_end)
        << c.what << ": the program's present and the one before the key read";
  }

  EndingHost host;
  host.ending.keys = {{pc::KeyEvent::Kind::Character, 'a'}, {pc::KeyEvent::Kind::Extended, 72}};
  pc::Boot(host);
  EXPECT_TRUE(pc::KeyWaiting());
  EXPECT_EQ(pc::Keys().Size(), 3u);
  EXPECT_EQ(pc::ReadKey(), 'a');
  EXPECT_EQ(pc::ReadKey(), 0);
  EXPECT_EQ(pc::ReadKey(), 72);
}

// A host with a clock of its own, as a terminal's or a window's, which the machine does not keep up
// with its own. The clock moves by `work` at each reading (the program's work takes time), a
// sleep ends `late` after its deadline (as a real one overshoots), and the first sleep after
// `stall_at` ends `stall` later still (the process was stopped). One key comes at `key_at`.
class RealClockHost : public pc::Host {
 public:
  pc::Micros NowMicros() override { return now_ += work; }
  pc::HostInput WaitInput(pc::Micros deadline, pc::KeyWait keys) override {
    ++waits;
    pc::HostInput input;
    // Like a terminal host, it takes a typed key only while the program looks for one.
    if (key_at && *key_at <= deadline && keys == pc::KeyWait::kLooking) {
      now_ = std::max(now_, *key_at);
      key_at.reset();
      input.keys.push_back({pc::KeyEvent::Kind::Character, 'k'});
      return input;
    }
    if (deadline == pc::kNoDeadline) {
      input.gone = true;
      return input;
    }
    if (deadline > now_) now_ = deadline + late;
    if (stall_at && now_ >= *stall_at) {
      now_ += stall;
      stall_at.reset();
    }
    return input;
  }
  void PresentText(const pc::TextScreen&) override { Presented(); }
  void PresentVga(const pc::VgaState&) override { Presented(); }
  bool WriteStandardOutput(std::string_view) override { return true; }

  pc::Micros work = 0;
  pc::Micros late = 0;
  pc::Micros stall = 0;
  std::optional<pc::Micros> stall_at;
  std::optional<pc::Micros> key_at;
  int waits = 0;
  int presents = 0;
  int shown_early = 0;  // frames shown before the host's clock reached their time

 private:
  void Presented() {
    ++presents;
    if (now_ < pc::NowMicros()) ++shown_early;
  }
  pc::Micros now_ = 0;
};

TEST(MachinePaceTest, PausesKeepTheHardwaresTimeAndWakeTheHostOncePerFrame) {
  RealClockHost host;
  host.late = 150;
  pc::Boot(host);
  int ahead_by_a_frame = 0;
  for (int pause = 0; pause < 13000; ++pause) {
    pc::PauseMs(1);
    if (pc::NowMicros() - host.NowMicros() >= pc::kFrameMicros) ++ahead_by_a_frame;
  }
  EXPECT_EQ(pc::NowMicros(), 13'000'000) << "each pause ends 1 ms after the last, however late";
  EXPECT_NEAR(host.NowMicros(), 13'000'000, pc::kFrameMicros);
  EXPECT_EQ(ahead_by_a_frame, 0) << "the program runs ahead of the host by less than a frame";
  EXPECT_EQ(host.presents, 912) << "at 0 and every 14,268 us after";
  EXPECT_EQ(host.shown_early, 0);
  EXPECT_EQ(host.waits, host.presents - 1) << "one wake-up for each frame after the first";
}

TEST(MachinePaceTest, ALateWakeUpIsMadeUpButAStallOrABlockingReadIsNotRacedThrough) {
  struct Case {
    const char* what;
    pc::Micros stall;
    pc::Micros key_at;  // the program first blocks for a key that comes then
    pc::Micros ends_at;
  };
  const Case cases[] = {
      {"a wake-up 20 ms late", 20'000, 0, 2'000'000},
      {"a stall of 10 s", 10'000'000, 0, 12'000'000},
      {"a key read that blocks 5 s", 0, 5'000'000, 7'000'000},
  };
  for (const Case& c : cases) {
    RealClockHost host;
    host.late = 100;
    host.stall_at = 500'000;
    host.stall = c.stall;
    pc::Boot(host);
    if (c.key_at > 0) {
      host.key_at = c.key_at;
      EXPECT_EQ(pc::ReadKey(), 'k');
      EXPECT_EQ(pc::NowMicros(), c.key_at) << c.what << ": the clock stands at the key";
    }
    const int presents_before = host.presents;
    for (int pause = 0; pause < 2000; ++pause) pc::PauseMs(1);
    EXPECT_NEAR(host.NowMicros(), c.ends_at, pc::kFrameMicros) << c.what;
    EXPECT_NEAR(host.presents - presents_before, 2'000'000 / pc::kFrameMicros, 2)
        << c.what << ": the frame rate holds, with no burst of frames to catch up";
  }
}

TEST(MachinePaceTest, AKeyIsSeenWithinAFrameWithoutAskingTheHostBetweenFrames) {
  RealClockHost host;
  host.late = 150;
  host.key_at = 1'234'567;
  pc::Boot(host);
  do {
    for (int pause = 0; pause < 10; ++pause) pc::PauseMs(1);
  } while (!pc::KeyWaiting());
  EXPECT_LE(host.NowMicros(), 1'234'567 + pc::kFrameMicros + host.late);
  EXPECT_LE(host.waits, host.presents) << "the host is asked only while a frame is waited for";
}

TEST(MachinePaceTest, AProgramThatSpinsOnTheKeyboardIsAskedOnceAFrameAndStillShown) {
  RealClockHost host;
  host.work = 10;
  host.key_at = 1'000'000;
  pc::Boot(host);
  int polls = 0;
  while (!pc::KeyWaiting()) ++polls;
  EXPECT_LE(host.NowMicros(), 1'000'000 + 2 * pc::kFrameMicros);
  EXPECT_LE(host.waits, 1'000'000 / pc::kFrameMicros + 2);
  EXPECT_GE(host.presents, 1'000'000 / pc::kFrameMicros - 2);
  EXPECT_GT(polls, 10 * host.waits);
}

TEST(MachinePaceTest, ARetraceWaitSleepsOnlyToTheRetracesStartOnARealClock) {
  RealClockHost host;
  host.late = 150;
  pc::Boot(host);
  pc::SetVideoModeBios(0x13);
  const int presents_before = host.presents;
  for (int frame = 0; frame < 70; ++frame) {
    while (pc::InPort(pc::kInputStatusPort) & pc::kStatusVerticalRetrace) {
    }
    while (!(pc::InPort(pc::kInputStatusPort) & pc::kStatusVerticalRetrace)) {
    }
  }
  EXPECT_EQ(host.waits, 70);
  EXPECT_EQ(host.presents - presents_before, 70);
  EXPECT_EQ(host.NowMicros(), pc::RetraceStart(70) + host.late);
}

TEST(MachineTest, BootSwitchesTheWholePcOn) {
  pc::ScriptedHost host;
  pc::Boot(host, {.heap_free_bytes = 100});
  pc::Vga().frame[5] = 9;
  pc::Keys().PushCharacter('x');
  pc::RequestBreak();
  ASSERT_NE(pc::HeapAllocate(60), nullptr);
  pc::WriteCharacter(pc::Text(), 'x');
  const std::uint16_t first = pc::Random(1000);
  pc::Random(1000);

  pc::Boot(host, {.heap_free_bytes = 100});
  EXPECT_EQ(pc::Vga().frame[5], 0);
  EXPECT_TRUE(pc::Keys().Empty());
  EXPECT_FALSE(pc::BreakPending());
  EXPECT_EQ(pc::HeapLargestFreeBlock(), 100u);
  EXPECT_EQ(pc::CellCharacter(pc::Text(), 0), ' ');
  EXPECT_EQ(pc::Random(1000), first) << "the random numbers start again unseeded";
}

}  // namespace
