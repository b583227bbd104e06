// The idle animation: its steps, where it resumes after a key, its colour rounds and its pace.
#include "generator/console/idle_animation.h"

#include <gtest/gtest.h>

#include "generator/app/application.h"
#include "pc/host/scripted/scripted_host.h"
#include "pc/machine.h"
#include "tests/support/scripted_run.h"

namespace {

using test_support::AttributeAt;
using test_support::RowText;

constexpr pc::Micros kMs = 1000;
constexpr pc::Micros kShiftMicros = 10 * kMs;  // ten 1 ms pauses at divisor 7
constexpr pc::Micros kSweepMicros = 80 * kShiftMicros;

// A form-like screen: a logo "MLT" in rows 2 to 6 (columns 4 to 34) in blue and light blue, and
// frame cells below: a blue one at column 2 and a light blue one at column 80 of rows 8 and 25.
class IdleAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::Boot(host_);
    ResetApplication();
    Application.DelayDivisor = 7;
    for (int row = 2; row <= 6; ++row) {
      for (int column = 4; column <= 34; ++column) Put(column, row, 'M', row % 2 ? 0x09 : 0x01);
    }
    for (int row : {8, 25}) {
      Put(2, row, 0xDB, 0x01);
      Put(80, row, 0xDB, 0x09);
    }
    ResetIdleAnimation();
  }
  static void Put(int column, int row, std::uint8_t character, std::uint8_t attribute) {
    pc::Text().cells[2 * pc::CellIndex(column, row)] = character;
    pc::Text().cells[2 * pc::CellIndex(column, row) + 1] = attribute;
  }
  // The first logo column: where row 2's first 'M' stands.
  static int LogoColumn() {
    const std::string row = RowText(pc::Text(), 2);
    return static_cast<int>(row.find('M')) + 1;
  }
  static std::uint8_t Frame() { return AttributeAt(pc::Text(), 2, 25); }
  // One call with a key already waiting: exactly one step.
  static void OneStep() {
    pc::Keys().PushCharacter('k');
    IdleAnimation();
    pc::Keys().Clear();
  }
  pc::ScriptedHost host_;
};

TEST_F(IdleAnimationTest, StepsShiftRightAndSwapShadesBeforeEveryFifthShift) {
  for (int step = 1; step <= 4; ++step) {
    OneStep();
    EXPECT_EQ(LogoColumn(), 4 + step);
    EXPECT_EQ(Application.IdleStep, step + 1);
    EXPECT_EQ(Application.IdlePhase, 1);
    EXPECT_EQ(Frame(), 0x01) << "no swap before the fifth shift";
  }
  OneStep();
  EXPECT_EQ(LogoColumn(), 9);
  EXPECT_EQ(Frame(), 0x09);
  EXPECT_EQ(AttributeAt(pc::Text(), 80, 8), 0x01);
  EXPECT_EQ(AttributeAt(pc::Text(), 9, 2), 0x01) << "rows above 8 keep their shading";
}

TEST_F(IdleAnimationTest, KeyAfterTheLastRightShiftResumesWithTheFirstLeftShift) {
  for (int step = 1; step <= 40; ++step) OneStep();
  EXPECT_EQ(LogoColumn(), 44);
  EXPECT_EQ(Application.IdlePhase, 1);
  EXPECT_EQ(Application.IdleStep, 41);
  OneStep();
  EXPECT_EQ(LogoColumn(), 43) << "no further right shift";
  EXPECT_EQ(Application.IdlePhase, 2);
  EXPECT_EQ(Application.IdleStep, 2);
}

TEST_F(IdleAnimationTest, ColourStepRepeatsWhileAKeyWaits) {
  Application.IdlePhase = 3;
  Application.IdleCycle = 2;
  const int logo = LogoColumn();
  struct Expected {
    std::uint8_t cycle;
    std::uint8_t frame;
  };
  const Expected after_calls[] = {{3, 0x04}, {4, 0x04}, {5, 0x04}, {6, 0x05}};
  for (const Expected& e : after_calls) {
    OneStep();
    EXPECT_EQ(Application.IdleCycle, e.cycle);
    EXPECT_EQ(Frame(), e.frame);
    EXPECT_EQ(Application.IdlePhase, 3);
  }
  EXPECT_EQ(LogoColumn(), logo);
}

TEST_F(IdleAnimationTest, ColoursChangeAfterEveryThirdSweepAndComeBackAfterTwelve) {
  const std::uint8_t dark_after_sweep[] = {0x01, 0x01, 0x04, 0x04, 0x04, 0x05,
                                           0x05, 0x05, 0x07, 0x07, 0x07, 0x01};
  for (int sweep = 1; sweep <= 12; ++sweep) {
    SCOPED_TRACE(sweep);
    // A key just after the sweep's colour step is noticed after the next sweep's first shift.
    host_.TypeAt(sweep * kSweepMicros + kMs / 2, "k");
    IdleAnimation();
    pc::Keys().Clear();
    EXPECT_EQ(host_.NowMicros(), sweep * kSweepMicros + kShiftMicros);
    EXPECT_EQ(Frame(), dark_after_sweep[sweep - 1])
        << "sixteen swaps leave the shades as they were";
    EXPECT_EQ(AttributeAt(pc::Text(), 80, 25), dark_after_sweep[sweep - 1] | 0x08);
    EXPECT_EQ(AttributeAt(pc::Text(), 10, 3), dark_after_sweep[sweep - 1] | 0x08) << "the logo too";
    EXPECT_EQ(LogoColumn(), 5);
    EXPECT_EQ(Application.IdleCycle, sweep % 12);
  }
}

TEST_F(IdleAnimationTest, RunsUntilAKeyArrivesAndNoticesItWithinOneShift) {
  // The key arrives in the middle of the last shift of the third sweep.
  host_.TypeAt(3 * kSweepMicros - kMs / 2, "a");
  IdleAnimation();
  EXPECT_EQ(host_.NowMicros(), 3 * kSweepMicros) << "a sweep is 80 shifts of ten 1 ms pauses";
  EXPECT_EQ(Application.IdlePhase, 2);
  EXPECT_EQ(Application.IdleStep, 41);
  EXPECT_EQ(Application.IdleCycle, 2);
  EXPECT_EQ(LogoColumn(), 4);
  EXPECT_EQ(Frame(), 0x01);
  EXPECT_TRUE(pc::KeyWaiting()) << "the key is not read";

  pc::Keys().Clear();
  host_.TypeAt(3 * kSweepMicros + kMs / 2, "b");
  IdleAnimation();
  EXPECT_EQ(Frame(), 0x04) << "the colour step came first";
  EXPECT_EQ(LogoColumn(), 5);
  EXPECT_EQ(host_.NowMicros(), 3 * kSweepMicros + kShiftMicros);
}

TEST_F(IdleAnimationTest, AnyOtherPhaseStartsAfreshAndKeepsTheCycle) {
  for (std::uint8_t phase : {0, 4, 255}) {
    SCOPED_TRACE(int(phase));
    SetUp();
    Application.IdlePhase = phase;
    Application.IdleStep = 17;
    Application.IdleCycle = 7;
    OneStep();
    EXPECT_EQ(LogoColumn(), 5);
    EXPECT_EQ(Application.IdlePhase, 1);
    EXPECT_EQ(Application.IdleStep, 2);
    EXPECT_EQ(Application.IdleCycle, 7);
  }
}

TEST_F(IdleAnimationTest, BreakRequestEndsTheWaitLikeAKey) {
  pc::RequestBreak();
  IdleAnimation();
  EXPECT_EQ(Application.IdleStep, 2) << "one step, then back to the caller's key read";
  EXPECT_EQ(host_.NowMicros(), kShiftMicros);
}

}  // namespace
