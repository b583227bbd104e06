// The VGA's ports, retrace pacing and mode switch; see vga.h.
#include "pc/vga/vga.h"

#include "pc/machine.h"
#include "pc/vga/bios_palette.h"

namespace pc {
namespace {

constexpr std::uint8_t kDacComponentMask = 0x3F;
constexpr std::uint8_t kFloatingBus = 0xFF;

struct Vga {
  VgaState state{};
  // The last status read slept into a retrace: the next read sees it, however late it comes.
  bool retrace_latched = false;
};

Vga FreshVga() {
  Vga vga;
  vga.state.dac = BiosDefaultPalette();
  return vga;
}

Vga& Machine() {
  static Vga vga = FreshVga();
  return vga;
}

VgaState& State() { return Machine().state; }

// Advances a DAC position: three components, then the next register.
void Step(std::uint8_t& index, std::uint8_t& component) {
  if (++component == 3) {
    component = 0;
    ++index;
  }
}

// Sleeps until the time, letting the host gather keys and breaks meanwhile.
void SleepUntil(Micros until) {
  Host& host = CurrentHost();
  while (host.NowMicros() < until) host.WaitInput(until);
}

// A graphics program polls this port and nothing else while it animates, so a break request is
// acted on here: the program ends at its next retrace wait, at once for the eye.
std::uint8_t ReadInputStatus() {
  CheckBreak();
  Vga& vga = Machine();
  const Micros now = CurrentHost().NowMicros();
  const std::int64_t frame = FrameAt(now);
  const Micros retrace_end = RetraceStart(frame) + kRetraceMicros;
  if (now < retrace_end || vga.retrace_latched) {
    vga.retrace_latched = false;
    SleepUntil(retrace_end);
    return kStatusVerticalRetrace | kStatusDisplayBlanked;
  }
  SleepUntil(RetraceStart(frame + 1));
  PresentNow();
  vga.retrace_latched = true;
  return 0;
}

}  // namespace

VgaState& Vga() { return State(); }

void ResetVga() { Machine() = FreshVga(); }

void OutPort(std::uint16_t port, std::uint8_t value) {
  VgaState& vga = State();
  switch (port) {
    case kDacReadIndexPort:
      vga.read_index = value;
      vga.read_component = 0;
      break;
    case kDacWriteIndexPort:
      vga.write_index = value;
      vga.write_component = 0;
      break;
    case kDacDataPort:
      vga.dac[vga.write_index * 3 + vga.write_component] = value & kDacComponentMask;
      Step(vga.write_index, vga.write_component);
      break;
    default: break;
  }
}

std::uint8_t InPort(std::uint16_t port) {
  VgaState& vga = State();
  switch (port) {
    case kDacDataPort: {
      const std::uint8_t value = vga.dac[vga.read_index * 3 + vga.read_component];
      Step(vga.read_index, vga.read_component);
      return value;
    }
    case kInputStatusPort: return ReadInputStatus();
    default: return kFloatingBus;
  }
}

void SetVideoModeBios(std::uint8_t mode) {
  VgaState& vga = State();
  switch (mode) {
    case 0x13:
      vga.frame.fill(0);
      vga.dac = BiosDefaultPalette();
      vga.read_index = vga.read_component = vga.write_index = vga.write_component = 0;
      SetVgaDisplay(&vga);
      break;
    case 0x03: {
      PresentNow();  // the last palette written is shown before the display leaves graphics
      SetVgaDisplay(nullptr);
      TextScreen& text = Text();
      text.attribute = kLightGreyOnBlack;
      text.cursor_shape = kCursorVisible;
      ClearScreen(text);
      break;
    }
    default: return;
  }
  PresentNow();
}

}  // namespace pc
