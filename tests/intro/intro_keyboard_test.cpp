// The intro's keyboard: the status query consumes nothing and acts on a break, extended keys come
// as two reads, and Ctrl-C is a key unless BreakCheck is set.
#include "intro/intro_keyboard.h"

#include <gtest/gtest.h>

#include "pc/host/scripted/scripted_host.h"
#include "pc/machine.h"

namespace {

class IntroKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::Boot(host_);
    BreakCheck = false;
  }
  void TearDown() override { BreakCheck = false; }
  pc::ScriptedHost host_;
};

int ExitCodeOf(void (*action)()) {
  try {
    action();
  } catch (const pc::ProgramExit& exit) {
    return exit.code;
  }
  return -1;
}

TEST_F(IntroKeyboardTest, AWaitingKeyStaysUntilReadKeyTakesIt) {
  EXPECT_FALSE(KeyWaiting());
  pc::Keys().PushCharacter('q');
  EXPECT_TRUE(KeyWaiting());
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadKey(), 'q');
  EXPECT_FALSE(KeyWaiting());
}

TEST_F(IntroKeyboardTest, AnExtendedKeyIsZeroThenItsScanCodeWhichStillCountsAsWaiting) {
  pc::Keys().PushExtended(72);
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadKey(), 72);
  EXPECT_FALSE(KeyWaiting());
}

TEST_F(IntroKeyboardTest, CtrlCIsAKeyUnlessBreakCheckIsSet) {
  pc::Keys().PushCharacter(3);
  EXPECT_EQ(ReadKey(), 3);

  BreakCheck = true;
  pc::Keys().PushCharacter(3);
  EXPECT_EQ(ExitCodeOf([] { ReadKey(); }), 255);
}

TEST_F(IntroKeyboardTest, TheStatusQueryEndsTheProgramOnABreakRequest) {
  pc::Keys().PushCharacter('q');
  pc::RequestBreak();
  EXPECT_EQ(ExitCodeOf([] { KeyWaiting(); }), 255);
}

}  // namespace
