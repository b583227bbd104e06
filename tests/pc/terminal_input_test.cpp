// Terminal events become keys: a lone Esc whose deadline passed before more bytes came stays a
// key of its own, even when the host wakes late.
#include "pc/host/terminal_input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "pc/host/scripted_host.h"
#include "pc/machine.h"

namespace {

std::string QueuedKeys() {
  std::string keys;
  while (!pc::Keys().Empty()) keys += static_cast<char>(pc::Keys().Pop());
  return keys;
}

pc::TerminalEvents Bytes(std::string_view text) {
  pc::TerminalEvents events;
  events.bytes.assign(text.begin(), text.end());
  return events;
}

TEST(TerminalInputTest, AnEscThatTimedOutBeforeLaterBytesStaysTheEscKey) {
  pc::ScriptedHost host;
  pc::Boot(host);
  pc::TerminalKeyDecoder decoder;
  pc::DeliverTerminalEvents(Bytes("\x1b"), decoder);
  EXPECT_EQ(QueuedKeys(), "");
  std::this_thread::sleep_for(std::chrono::milliseconds(120));  // the host woke late
  pc::DeliverTerminalEvents(Bytes("[B"), decoder);
  EXPECT_EQ(QueuedKeys(), "\x1b[B");

  pc::DeliverTerminalEvents(Bytes("\x1b[B"), decoder);
  EXPECT_EQ(QueuedKeys(), std::string("\0P", 2)) << "a whole sequence in one read is one key";
}

TEST(TerminalInputTest, InterruptIsABreakAndAVanishedTerminalEndsTheProgram) {
  pc::ScriptedHost host;
  pc::Boot(host);
  pc::TerminalKeyDecoder decoder;
  pc::TerminalEvents interrupt;
  interrupt.interrupt = true;
  pc::DeliverTerminalEvents(interrupt, decoder);
  EXPECT_TRUE(pc::BreakPending());

  pc::TerminalEvents gone;
  gone.gone = true;
  try {
    pc::DeliverTerminalEvents(gone, decoder);
    FAIL() << "the program should have ended";
  } catch (const pc::ProgramExit& exit) {
    EXPECT_EQ(exit.code, 255);
  }
  pc::TerminalEvents terminate;
  terminate.terminate_signal = 15;
  EXPECT_THROW(pc::DeliverTerminalEvents(terminate, decoder), pc::TerminalSignal);
}

}  // namespace
