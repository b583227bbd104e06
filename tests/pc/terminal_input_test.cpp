// Terminal events become the host's input: a lone Esc whose deadline passed before more bytes
// came stays a key of its own, even when the host wakes late; SIGINT is the break key; a vanished
// terminal and a terminating signal are passed on.
#include "pc/host/terminal/terminal_input.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using pc::KeyEvent;

pc::TerminalEvents Bytes(std::string_view text) {
  pc::TerminalEvents events;
  events.bytes.assign(text.begin(), text.end());
  return events;
}

KeyEvent Character(std::uint8_t code) { return {KeyEvent::Kind::Character, code}; }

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

}  // namespace
