// The palette module: register reads and writes through the DAC ports, the retrace wait, and both
// fades step by step as the monitor shows them.
#include "intro/vga/palette.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "intro/vga/drawing.h"
#include "pc/machine.h"
#include "pc/ports.h"
#include "tests/intro/recording_host.h"

namespace {

constexpr int kSteps = 63;

// Components spread over 0..63, with entry 5 already the pale red the intro fades through.
Palette Varied(int seed) {
  Palette palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(seed)) % 64);
  }
  palette[15] = 63;
  palette[16] = 40;
  palette[17] = 40;
  return palette;
}

Palette Flat(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  Palette palette{};
  for (std::size_t i = 0; i < palette.size(); i += 3) {
    palette[i] = red;
    palette[i + 1] = green;
    palette[i + 2] = blue;
  }
  return palette;
}

// Where a component that moves one level per step stands after the step.
Palette AfterSteps(const Palette& from, const Palette& to, int steps) {
  Palette result{};
  for (std::size_t i = 0; i < from.size(); ++i) {
    const int distance = to[i] - from[i];
    const int moved = std::min(steps, std::abs(distance));
    result[i] = static_cast<std::uint8_t>(from[i] + (distance < 0 ? -moved : moved));
  }
  return result;
}

void LoadRegisters(const Palette& palette) { pc::Vga().dac = palette; }

class PaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.StartClockAt(5000);
    pc::Boot(host_);
    SetVideoMode(0x13);  // so that every retrace presents the VGA
    host_.frames.clear();
  }

  // The registers as shown at each retrace of a fade, then as the fade leaves them: entry k is
  // the palette after step k.
  std::vector<Palette> StepsShown() {
    std::vector<Palette> steps;
    for (const auto& frame : host_.frames) steps.push_back(frame.vga.dac);
    steps.push_back(pc::Vga().dac);
    return steps;
  }

  intro_test::RecordingHost host_;
};

TEST_F(PaletteTest, FadeToColourStartsFromSavedPaletteAndArrivesAfter63Retraces) {
  SavedPalette = Varied(3);
  const Palette saved = SavedPalette;
  LoadRegisters(Varied(40));  // what the screen shows now is not where the fade starts
  const Palette target = Flat(63, 40, 40);

  const std::int64_t start = host_.Frame();
  FadeToColour(63, 40, 40);

  EXPECT_EQ(host_.Frame() - start, kSteps);
  EXPECT_EQ(SavedPalette, saved);
  const std::vector<Palette> steps = StepsShown();
  ASSERT_EQ(steps.size(), std::size_t{kSteps + 1});
  for (int step = 1; step <= kSteps; ++step) {
    ASSERT_EQ(steps[static_cast<std::size_t>(step)], AfterSteps(saved, target, step))
        << "step " << step;
  }
  EXPECT_EQ(steps.back(), target);
}

TEST_F(PaletteTest, FadeToSavedStartsFromTheRegistersAndEndsOnSavedPalette) {
  SavedPalette = Varied(11);
  const Palette saved = SavedPalette;
  const Palette shown = Flat(63, 40, 40);
  LoadRegisters(shown);

  const std::int64_t start = host_.Frame();
  FadeToSaved();

  EXPECT_EQ(host_.Frame() - start, kSteps);
  EXPECT_EQ(SavedPalette, saved);
  const std::vector<Palette> steps = StepsShown();
  ASSERT_EQ(steps.size(), std::size_t{kSteps + 1});
  for (int step = 1; step <= kSteps; ++step) {
    ASSERT_EQ(steps[static_cast<std::size_t>(step)], AfterSteps(shown, saved, step))
        << "step " << step;
  }
}

TEST_F(PaletteTest, FadeToSavedFromSavedPaletteStillTakes63RetracesAndChangesNothing) {
  SavedPalette = Varied(5);
  LoadRegisters(SavedPalette);

  const std::int64_t start = host_.Frame();
  FadeToSaved();

  EXPECT_EQ(host_.Frame() - start, kSteps);
  for (const Palette& step : StepsShown()) ASSERT_EQ(step, SavedPalette);
}

TEST_F(PaletteTest, SetPaletteWritesAllRegistersRightAfterTheNextRetrace) {
  const Palette source = Varied(21);
  const std::int64_t start = host_.Frame();
  SetPalette(source);

  EXPECT_EQ(host_.Frame(), start + 1);
  EXPECT_LT(host_.NowMicros() - pc::RetraceStart(host_.Frame()), pc::kRetraceMicros + 1);
  EXPECT_EQ(pc::Vga().dac, source);
  ASSERT_EQ(host_.frames.size(), 1u);
  EXPECT_NE(host_.frames[0].vga.dac, source) << "the retrace's frame still shows the old colours";
}

TEST_F(PaletteTest, ReadPaletteAndSavePaletteReadAllRegistersWithoutWaiting) {
  LoadRegisters(Varied(9));
  pc::OutPort(pc::kDacReadIndexPort, 100);  // a read begun elsewhere does not shift the result
  pc::InPort(pc::kDacDataPort);
  const pc::Micros before = host_.NowMicros();

  Palette read{};
  ReadPalette(read);
  SavePalette();

  EXPECT_EQ(read, Varied(9));
  EXPECT_EQ(SavedPalette, Varied(9));
  EXPECT_EQ(host_.NowMicros(), before);
}

TEST_F(PaletteTest, EachRetraceWaitReturnsAtTheStartOfTheNextRetrace) {
  for (int call = 1; call <= 3; ++call) {
    const std::int64_t before = host_.Frame();
    WaitRetrace();  // the second and third calls begin inside the retrace the last one found
    EXPECT_EQ(host_.Frame(), before + 1);
    EXPECT_LE(host_.NowMicros() - pc::RetraceStart(host_.Frame()), pc::kRetraceMicros);
  }
  EXPECT_EQ(host_.frames.size(), 3u);
}

}  // namespace
