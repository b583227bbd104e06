// The palette module; see palette.h.
#include "intro/vga/palette.h"

#include "pc/ports.h"

Palette SavedPalette{};

namespace {

constexpr int kFadeSteps = 63;  // components lie in 0..63, so 63 steps of 1 always arrive

// Moves every component of the working palette one step towards its target.
void StepTowards(Palette& working, const Palette& target) {
  for (std::size_t i = 0; i < working.size(); ++i) {
    if (working[i] < target[i]) {
      ++working[i];
    } else if (working[i] > target[i]) {
      --working[i];
    }
  }
}

void FadeTowards(Palette& working, const Palette& target) {
  for (int step = 0; step < kFadeSteps; ++step) {
    StepTowards(working, target);
    SetPalette(working);
  }
}

}  // namespace

void ReadPalette(Palette& destination) {
  pc::OutPort(pc::kDacReadIndexPort, 0);
  for (std::uint8_t& component : destination) component = pc::InPort(pc::kDacDataPort);
}

void WaitRetrace() {
  while (pc::InPort(pc::kInputStatusPort) & pc::kStatusVerticalRetrace) {
  }
  while (!(pc::InPort(pc::kInputStatusPort) & pc::kStatusVerticalRetrace)) {
  }
}

void SetPalette(const Palette& source) {
  WaitRetrace();
  // The burst must not be split by an interrupt. The emulated PC delivers nothing between two
  // port writes (keys and breaks arrive only while it waits), so no interrupt flag is needed.
  pc::OutPort(pc::kDacWriteIndexPort, 0);
  for (std::uint8_t component : source) pc::OutPort(pc::kDacDataPort, component);
}

void FadeToColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  Palette target{};
  for (std::size_t i = 0; i < target.size(); i += 3) {
    target[i] = red;
    target[i + 1] = green;
    target[i + 2] = blue;
  }
  Palette working = SavedPalette;
  FadeTowards(working, target);
}

void FadeToSaved() {
  Palette working{};
  ReadPalette(working);
  FadeTowards(working, SavedPalette);
}

void SavePalette() { ReadPalette(SavedPalette); }
