// The machine's rules for every host: power-on, presenting (before a key read blocks, at most once
// a frame while pausing), and what a host's input does - keys queued, the break acted on, a
// vanished terminal or a terminating signal ending the program.
#include "pc/machine.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/host/scripted/scripted_host.h"
#include "pc/program_runner.h"
#include "pc/random.h"
#include "pc/vga/vga.h"
#include "tests/support/scripted_run.h"

namespace {

using test_support::RowText;

// Notes what the terminal showed when the program first blocked for a key.
class BlockingHost : public pc::ScriptedHost {
 public:
  pc::HostInput WaitInput(pc::Micros deadline, bool keys_waiting) override {
    if (deadline == pc::kNoDeadline && shown_when_blocked.empty()) {
      shown_when_blocked = PresentCount() > 0 ? RowText(LastPresented(), 1, 1, 5) : "(nothing)";
    }
    return ScriptedHost::WaitInput(deadline, keys_waiting);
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
    pc::HostInput WaitInput(pc::Micros, bool) override { return ending; }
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
