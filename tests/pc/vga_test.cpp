// The emulated VGA: DAC ports, six-to-eight-bit scaling, retrace pacing in virtual time and the
// BIOS mode switch.
#include "pc/ports.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "pc/host/scripted/scripted_host.h"
#include "pc/machine.h"
#include "pc/vga/bios_palette.h"
#include "pc/vga/retrace_clock.h"

namespace {

// The palette module's retrace wait as programs write it; counts the status reads it takes.
int WaitRetrace() {
  // Starts at 1 because the read that ends the loop is a port read too, but never reaches the
  // increment.
  int reads = 1;
  while (pc::InPort(pc::kInputStatusPort) & pc::kStatusVerticalRetrace) ++reads;
  // Counts the read that ends the second loop, for the same reason.
  ++reads;
  while (!(pc::InPort(pc::kInputStatusPort) & pc::kStatusVerticalRetrace)) ++reads;
  return reads;
}

// Frame k's retrace starts at k / 70.086 s, rounded up to a whole microsecond.
pc::Micros ExpectedRetraceStart(std::int64_t frame) {
  // Frame 1 gives 14268.18, so its retrace is expected at 14269 microseconds. Computing each start
  // from the frame number keeps the rounding from adding up.
  return static_cast<pc::Micros>(std::ceil(static_cast<double>(frame) * 1e6 / 70.086));
}

// One index write is enough for all three components, since the data port steps on by itself; the
// order must be red, green, blue.
void WriteRegister(std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  pc::OutPort(pc::kDacWriteIndexPort, index);
  for (std::uint8_t v : {r, g, b}) pc::OutPort(pc::kDacDataPort, v);
}

// Boots the machine on a host of its own before each test. Tests that must set the clock or queue
// keys before the boot, or that need another kind of host, use a plain TEST instead.
class VgaTest : public ::testing::Test {
 protected:
  void SetUp() override { pc::Boot(host_); }
  pc::ScriptedHost host_;
};

TEST_F(VgaTest, DataPortStepsThroughComponentsAndRegistersAndWraps) {
  pc::OutPort(pc::kDacWriteIndexPort, 254);
  for (std::uint8_t v = 1; v <= 9; ++v) pc::OutPort(pc::kDacDataPort, v);  // 254, 255, then 0
  const pc::DacRegisters& dac = pc::Vga().dac;
  EXPECT_EQ(dac[254 * 3 + 0], 1);
  EXPECT_EQ(dac[254 * 3 + 2], 3);
  EXPECT_EQ(dac[255 * 3 + 0], 4);
  EXPECT_EQ(dac[255 * 3 + 2], 6);
  EXPECT_EQ(dac[0], 7);
  EXPECT_EQ(dac[2], 9);

  // Six reads from register 255 cover its three components and then those of register 0, so
  // reading wraps as writing does.
  pc::OutPort(pc::kDacReadIndexPort, 255);
  std::uint8_t read[6];
  for (std::uint8_t& v : read) v = pc::InPort(pc::kDacDataPort);
  EXPECT_EQ((std::vector<std::uint8_t>(read, read + 6)),
            (std::vector<std::uint8_t>{4, 5, 6, 7, 8, 9}));
}

TEST_F(VgaTest, ReadAndWritePositionsAreSeparateAndAnIndexWriteRestartsAtRed) {
  WriteRegister(10, 1, 2, 3);
  pc::OutPort(pc::kDacReadIndexPort, 10);
  EXPECT_EQ(pc::InPort(pc::kDacDataPort), 1);
  // Writing in between moves only the write position.
  pc::OutPort(pc::kDacWriteIndexPort, 20);
  pc::OutPort(pc::kDacDataPort, 33);
  // Green of register 10: the read position went on from red although the write position has moved
  // to register 20 in between.
  EXPECT_EQ(pc::InPort(pc::kDacDataPort), 2);
  // A new write index after one component starts again at red: register 20 gets 40, 41, 42.
  pc::OutPort(pc::kDacWriteIndexPort, 20);
  for (std::uint8_t v : {40, 41, 42}) pc::OutPort(pc::kDacDataPort, v);
  pc::OutPort(pc::kDacReadIndexPort, 20);
  EXPECT_EQ(pc::InPort(pc::kDacDataPort), 40);
  EXPECT_EQ(pc::InPort(pc::kDacDataPort), 41);
  EXPECT_EQ(pc::InPort(pc::kDacDataPort), 42);
  // A fourth read without a new index goes on to red of register 21.
  EXPECT_EQ(pc::InPort(pc::kDacDataPort), pc::Vga().dac[21 * 3]);
}

TEST_F(VgaTest, RegistersKeepSixBits) {
  // Only the low six bits survive: 0xFF and 0x7F both become 0x3F, and 0x40, whose one set bit is
  // bit 6, becomes 0. Register 5 starts at 5 * 3 = 15.
  WriteRegister(5, 0xFF, 0x40, 0x7F);
  EXPECT_EQ(pc::Vga().dac[15], 0x3F);
  EXPECT_EQ(pc::Vga().dac[16], 0x00);
  EXPECT_EQ(pc::Vga().dac[17], 0x3F);
}

TEST(Dac6To8Test, SpreadsAllSixtyFourValuesOverTheEightBitRange) {
  // The levels of the text colours come out as the display's 00/55/AA/FF.
  EXPECT_EQ(pc::Dac6To8(0x00), 0x00);
  EXPECT_EQ(pc::Dac6To8(0x15), 0x55);
  EXPECT_EQ(pc::Dac6To8(0x2A), 0xAA);
  EXPECT_EQ(pc::Dac6To8(0x3F), 0xFF);
  for (int v = 0; v < 64; ++v) {
    const int scaled = pc::Dac6To8(static_cast<std::uint8_t>(v));
    EXPECT_EQ(scaled >> 2, v) << "the six bits stay the top bits";
    // Keeps the result within one level of exact scaling; for example, 1 scales to 4.05, so 4 is
    // accepted.
    EXPECT_LT(std::abs(scaled - v * 255.0 / 63.0), 1.0) << v;
    if (v > 0) {
      EXPECT_GT(scaled, pc::Dac6To8(static_cast<std::uint8_t>(v - 1))) << v;
    }
  }
}

TEST_F(VgaTest, RetraceWaitReturnsAtEachRetraceAndPresentsOneFrameThere) {
  host_.StartClockAt(1000);  // in the picture of frame 0; time 0 is inside its retrace
  pc::SetVideoModeBios(0x13);
  // Taken after the mode switch, because the switch itself presents a frame.
  const int presents_before = host_.VgaPresentCount();
  for (std::int64_t frame = 1; frame <= 5; ++frame) {
    // Two reads mean that each loop ended on its first one, with the bit clear and then set. The
    // clock then stands at the end of the retrace, so the next wait begins in the picture again.
    EXPECT_EQ(WaitRetrace(), 2) << "one read sleeps through the picture, one through the retrace";
    EXPECT_EQ(host_.NowMicros(), ExpectedRetraceStart(frame) + pc::kRetraceMicros);
    EXPECT_EQ(host_.VgaPresentCount(), presents_before + frame);
  }
}

TEST_F(VgaTest, RetracePaceDoesNotDriftOverLongRuns) {
  // 70,086 frames are exactly 1,000 s; no VGA display, so each present is a cheap text frame.
  for (int frame = 1; frame <= 70086; ++frame) WaitRetrace();
  // Rounding every frame up to 14269 microseconds and adding them would end 57,134 microseconds
  // late after 70,086 frames, so this exact time holds only if the starts are not accumulated.
  EXPECT_EQ(host_.NowMicros(), pc::Micros{1000} * 1000 * 1000 + pc::kRetraceMicros);
}

// A host that wakes 2 ms late from every sleep, as a real one wakes some time after it asked.
class LateHost : public pc::ScriptedHost {
 public:
  pc::HostInput WaitInput(pc::Micros deadline, pc::KeyWait keys) override {
    // Moving the deadline makes the virtual clock itself run 2 ms past what the caller asked for.
    return ScriptedHost::WaitInput(deadline + 2000, keys);
  }
};

TEST(VgaRetraceTest, AHostThatWakesLateStillGetsOneFramePerWait) {
  LateHost host;
  host.StartClockAt(1000);
  pc::Boot(host);
  pc::SetVideoModeBios(0x13);
  for (std::int64_t frame = 1; frame <= 5; ++frame) {
    WaitRetrace();
    // The time holds one late wake only. A further sleep to the end of the retrace would have
    // finished at kRetraceMicros + 2000 after its start.
    EXPECT_EQ(host.NowMicros(), ExpectedRetraceStart(frame) + 2000);
    // The 1 is the frame that the mode switch presents.
    EXPECT_EQ(host.VgaPresentCount(), 1 + frame);
  }
}

TEST(VgaRetraceTest, AWaitBegunDuringARetraceWaitsForTheNextOne) {
  pc::ScriptedHost host;
  // Puts the clock 10 microseconds into the retrace of frame 10 before the machine boots.
  host.StartClockAt(ExpectedRetraceStart(10) + 10);
  pc::Boot(host);
  // The first loop needs two reads, one that finds the bit set and one that finds it clear; the
  // third read meets the retrace of frame 11.
  EXPECT_EQ(WaitRetrace(), 3);
  EXPECT_EQ(host.NowMicros(), ExpectedRetraceStart(11) + pc::kRetraceMicros);
}

TEST_F(VgaTest, WritesAfterARetraceShowWithTheNextFrame) {
  pc::SetVideoModeBios(0x13);
  WaitRetrace();
  WriteRegister(1, 63, 0, 0);
  pc::Vga().frame[100] = 1;
  // The host still has the picture presented at the retrace; neither the port writes nor the write
  // to the page present anything by themselves.
  EXPECT_NE(host_.LastPresentedVga().dac[3], 63);
  EXPECT_EQ(host_.LastPresentedVga().frame[100], 0);
  WaitRetrace();
  EXPECT_EQ(host_.LastPresentedVga().dac[3], 63);
  EXPECT_EQ(host_.LastPresentedVga().frame[100], 1);
}

TEST(VgaRetraceTest, KeysArriveDuringTheWaitWithoutCuttingItShort) {
  pc::ScriptedHost host;
  // The key comes 5 ms after the second retrace starts, which is after the second wait has
  // returned and during the third.
  host.TypeAt(ExpectedRetraceStart(2) + 5000, "k");
  pc::Boot(host);
  WaitRetrace();
  WaitRetrace();
  EXPECT_TRUE(pc::Keys().Empty());
  WaitRetrace();
  // The end time is the same as without a key, so its arrival did not end the wait early.
  EXPECT_EQ(host.NowMicros(), ExpectedRetraceStart(3) + pc::kRetraceMicros);
  ASSERT_FALSE(pc::Keys().Empty());
  EXPECT_EQ(pc::Keys().Pop(), 'k');
}

TEST_F(VgaTest, Mode13hClearsThePageLoadsTheBiosColoursAndShowsAtOnce) {
  // The page, colour 0 and the read position are all changed first, so that the checks below can
  // tell a real reset from values that were already there.
  pc::Vga().frame.fill(7);
  WriteRegister(0, 63, 63, 63);
  pc::OutPort(pc::kDacReadIndexPort, 9);
  pc::SetVideoModeBios(0x13);

  ASSERT_EQ(host_.VgaPresentCount(), 1);
  const pc::VgaState& shown = host_.LastPresentedVga();
  for (std::uint8_t pixel : shown.frame) ASSERT_EQ(pixel, 0);
  EXPECT_EQ(shown.dac, pc::BiosDefaultPalette());
  EXPECT_EQ(pc::InPort(pc::kDacDataPort), 0) << "read position back at register 0";
}

TEST(BiosPaletteTest, HoldsTheTextColoursAGreyRampAndNineHueRings) {
  const pc::DacRegisters& dac = pc::BiosDefaultPalette();
  const auto entry = [&](int i) {
    return std::array<int, 3>{dac[i * 3], dac[i * 3 + 1], dac[i * 3 + 2]};
  };
  // Text colours: bit 0 blue, bit 1 green, bit 2 red at 2A, bit 3 adds 15; brown's green is 15.
  for (int i = 0; i < 16; ++i) {
    // Bit 3 adds 0x15 to all three components: colour 12 is red 0x2A + 0x15 = 0x3F, with green and
    // blue at 0x15.
    const int bright = (i & 8) ? 0x15 : 0;
    std::array<int, 3> expected = {(i & 4) ? 0x2A + bright : bright,
                                   (i & 2) ? 0x2A + bright : bright,
                                   (i & 1) ? 0x2A + bright : bright};
    if (i == 6) expected[1] = 0x15;
    EXPECT_EQ(entry(i), expected) << "colour " << i;
  }
  EXPECT_EQ(entry(16), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(entry(31), (std::array<int, 3>{63, 63, 63}));
  for (int i = 17; i < 32; ++i) {
    EXPECT_GT(entry(i)[0], entry(i - 1)[0]);
    EXPECT_EQ(entry(i)[0], entry(i)[1]);
    EXPECT_EQ(entry(i)[1], entry(i)[2]);
  }
  // Each ring starts at pure blue of its level and steps one component at a time.
  const int ring_peaks[9] = {63, 63, 63, 28, 28, 28, 16, 16, 16};
  for (int ring = 0; ring < 9; ++ring) {
    // Nine rings of 24 entries fill 32 to 247, which leaves the eight black entries checked at the
    // end.
    const int first = 32 + ring * 24;
    EXPECT_EQ(entry(first)[2], ring_peaks[ring]);
    EXPECT_EQ(entry(first + 8)[0], ring_peaks[ring]) << "red a third of the way round";
    for (int i = first + 1; i < first + 24; ++i) {
      int moved = 0;
      // Each comparison adds 0 or 1, so the sum is the number of components that differ from the
      // previous entry.
      for (int c = 0; c < 3; ++c) moved += entry(i)[c] != entry(i - 1)[c];
      EXPECT_EQ(moved, 1) << "entry " << i;
    }
  }
  for (int i = 248; i < 256; ++i) EXPECT_EQ(entry(i), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(VgaTest, Mode3ReturnsToAClearedTextConsole) {
  pc::SetVideoModeBios(0x13);
  // The attribute, the hidden cursor and the x are three changes that the return to mode 3 has to
  // undo; the checks on the shown screen look for each.
  pc::Text().attribute = 0x1E;
  pc::Text().cursor_shape = pc::kCursorHidden;
  pc::WriteCharacter(pc::Text(), 'x');
  const int text_presents = host_.PresentCount();
  const int vga_presents = host_.VgaPresentCount();

  pc::SetVideoModeBios(0x03);
  EXPECT_EQ(host_.VgaPresentCount(), vga_presents + 1) << "the last palette is shown first";
  EXPECT_EQ(host_.PresentCount(), text_presents + 1);
  const pc::TextScreen& shown = host_.LastPresented();
  EXPECT_EQ(pc::CellCharacter(shown, 0), ' ');
  EXPECT_EQ(pc::CellAttribute(shown, 0), pc::kLightGreyOnBlack);
  EXPECT_EQ(shown.cursor_column, 1);
  EXPECT_EQ(shown.cursor_row, 1);
  EXPECT_TRUE(pc::CursorShown(shown));
  pc::PresentNow();
  EXPECT_EQ(host_.VgaPresentCount(), vga_presents + 1) << "the VGA page is no longer shown";
}

TEST_F(VgaTest, OtherModesChangeNothing) {
  pc::SetVideoModeBios(0x13);
  pc::Vga().frame[0] = 9;
  pc::SetVideoModeBios(0x12);
  EXPECT_EQ(pc::Vga().frame[0], 9);
  pc::PresentNow();
  // The new pixel reaches the host, so the page is still the one on display and mode 0x12 has
  // neither cleared nor replaced it.
  EXPECT_EQ(host_.LastPresentedVga().frame[0], 9);
}

}  // namespace
