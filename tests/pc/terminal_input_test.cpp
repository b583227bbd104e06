// Terminal events become the host's input: a lone Esc reaches the program 50 ms after its byte,
// and one whose deadline passed before more bytes came stays a key of its own, even when the host
// wakes late; SIGINT is the break key; a vanished terminal and a terminating signal are passed
// on. Keys are read from the terminal one at a time, and a pause reads none: what the program
// does not take stays in the terminal.
#include "pc/host/terminal_io/terminal_input.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/pc/fake_terminal.h"

namespace {

using pc::KeyEvent;

pc::TerminalEvents Bytes(std::string_view text) {
  pc::TerminalEvents events;
  events.bytes.assign(text.begin(), text.end());
  return events;
}

KeyEvent Character(std::uint8_t code) { return {KeyEvent::Kind::Character, code}; }
constexpr KeyEvent kUp{KeyEvent::Kind::Extended, 0x48};

TEST(TerminalInputTest, AnEscThatTimedOutBeforeLaterBytesStaysTheEscKey) {
  pc::TerminalKeyDecoder decoder;
  EXPECT_TRUE(pc::DecodeTerminalEvents(Bytes("\x1b"), decoder, 1000).keys.empty());
  // The host woke late: the Esc's deadline passed before "[B" was read.
  const pc::Micros late = 1000 + pc::TerminalKeyDecoder::kPendingTimeout + 70'000;
  EXPECT_EQ(pc::DecodeTerminalEvents(Bytes("[B"), decoder, late).keys,
            (std::vector<KeyEvent>{Character(27), Character('['), Character('B')}));

  EXPECT_EQ(pc::DecodeTerminalEvents(Bytes("\x1b[B"), decoder, late + 10).keys,
            (std::vector<KeyEvent>{{KeyEvent::Kind::Extended, 0x50}}))
      << "a whole sequence in one read is one key";
}

TEST(TerminalInputTest, InterruptIsTheBreakKeyAndEndingsArePassedOn) {
  pc::TerminalKeyDecoder decoder;
  pc::TerminalEvents events = Bytes("a");
  events.interrupt = true;
  const pc::HostInput interrupted = pc::DecodeTerminalEvents(events, decoder, 0);
  EXPECT_EQ(interrupted.keys, (std::vector<KeyEvent>{{KeyEvent::Kind::Break, 0}, Character('a')}));
  EXPECT_FALSE(interrupted.gone);

  pc::TerminalEvents gone;
  gone.gone = true;
  EXPECT_TRUE(pc::DecodeTerminalEvents(gone, decoder, 0).gone);

  pc::TerminalEvents terminate;
  terminate.terminate_signal = 15;
  EXPECT_EQ(pc::DecodeTerminalEvents(terminate, decoder, 0).terminate_signal, 15);
  EXPECT_TRUE(pc::DecodeTerminalEvents(pc::TerminalEvents{}, decoder, 0).Empty());
}

// The program's waits as the machine makes them: a look for a key (its deadline has passed) and a
// pause (its deadline lies ahead).
struct Waits {
  host_test::FakeTerminal terminal{{80, 25}};
  pc::TerminalKeyDecoder decoder;

  std::vector<KeyEvent> Look() { return Wait(terminal.Now(), true); }
  std::vector<KeyEvent> Pause(pc::Micros micros) {
    const pc::Micros deadline = terminal.Now() + micros;
    std::vector<KeyEvent> keys;
    while (terminal.Now() < deadline) {
      const std::vector<KeyEvent> got = Wait(deadline, false);
      keys.insert(keys.end(), got.begin(), got.end());
    }
    return keys;
  }
  std::vector<KeyEvent> Wait(pc::Micros deadline, bool looking) {
    return pc::WaitTerminalInput(terminal, decoder, deadline, looking).input.keys;
  }
};

TEST(TerminalInputTest, ALookTakesOneWholeKeyAndLeavesTheRestInTheTerminal) {
  Waits waits;
  waits.terminal.TypeAt(0, "a\x1b[Ab");
  EXPECT_EQ(waits.Look(), (std::vector<KeyEvent>{Character('a')}));
  EXPECT_EQ(waits.terminal.Unread(), "\x1b[Ab");
  EXPECT_EQ(waits.Look(), (std::vector<KeyEvent>{kUp})) << "a sequence whose bytes are there";
  EXPECT_EQ(waits.terminal.Unread(), "b");
  EXPECT_TRUE(waits.Wait(waits.terminal.Now(), false).empty()) << "the program has a key already";
  EXPECT_EQ(waits.terminal.Unread(), "b");
}

TEST(TerminalInputTest, APauseTakesNoNewKeyButFinishesOneBegun) {
  Waits waits;
  waits.terminal.TypeAt(0, "\x1b").TypeAt(10'000, "[A").TypeAt(20'000, "x");
  EXPECT_TRUE(waits.Look().empty()) << "an Esc that may begin a sequence";
  EXPECT_EQ(waits.Pause(100'000), (std::vector<KeyEvent>{kUp}))
      << "the rest of the sequence is read in the pause that follows";
  EXPECT_EQ(waits.terminal.Unread(), "x");
  EXPECT_EQ(waits.Look(), (std::vector<KeyEvent>{Character('x')}));

  waits.terminal.TypeAt(waits.terminal.Now(), "\x1b").TypeAt(waits.terminal.Now() + 200'000, "y");
  EXPECT_TRUE(waits.Look().empty());
  EXPECT_EQ(waits.Pause(100'000), (std::vector<KeyEvent>{Character(27)}))
      << "an Esc alone is resolved in a pause too";
  EXPECT_EQ(waits.Pause(200'000), std::vector<KeyEvent>{});
  EXPECT_EQ(waits.terminal.Unread(), "y");
}

TEST(TerminalInputTest, ALoneEscReachesTheProgram50MillisecondsAfterItsByteAndNotBefore) {
  Waits waits;
  waits.terminal.TypeAt(0, "\x1b");
  EXPECT_TRUE(waits.Look().empty());
  EXPECT_TRUE(waits.Wait(49'000, false).empty()) << "at 49 ms the Esc may begin a sequence";
  EXPECT_EQ(waits.Wait(1'000'000, false), (std::vector<KeyEvent>{Character(27)}));
  EXPECT_EQ(waits.terminal.Now(), 50'000) << "the host wakes for the Esc at 50 ms";

  Waits sequence;
  sequence.terminal.TypeAt(0, "\x1b").TypeAt(49'000, "[A");
  EXPECT_TRUE(sequence.Look().empty());
  EXPECT_EQ(sequence.Wait(1'000'000, false), (std::vector<KeyEvent>{kUp}))
      << "the rest of a sequence 49 ms on still joins it";
}

TEST(TerminalInputTest, SignalsAndAHangUpReachAPauseThatReadsNothing) {
  Waits waits;
  pc::TerminalEvents interrupt;
  interrupt.interrupt = true;
  pc::TerminalEvents gone;
  gone.gone = true;
  waits.terminal.TypeAt(10'000, "ab").At(20'000, interrupt).At(30'000, gone);
  EXPECT_EQ(waits.Wait(100'000, false), (std::vector<KeyEvent>{{KeyEvent::Kind::Break, 0}}));
  EXPECT_TRUE(pc::WaitTerminalInput(waits.terminal, waits.decoder, 100'000, false).input.gone);
  EXPECT_EQ(waits.terminal.Unread(), "ab");
}

}  // namespace
