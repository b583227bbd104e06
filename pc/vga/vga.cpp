// The VGA's frame buffer, DAC ports and mode 13h state; see vga.h.
#include "pc/vga/vga.h"

#include "pc/vga/bios_palette.h"

namespace pc {
namespace {

// Keeps one VGA for the whole process and runs the DAC's port protocol on whichever VgaState is
// passed in. Writing an index port restarts that direction at red, and each data access then moves
// its own position on through Step. One index write is therefore enough to stream many registers.
constexpr std::uint8_t kDacComponentMask = 0x3F;

VgaState& State() {
  // Built in mode 13h on first use, so Vga() needs no earlier ResetVga().
  static VgaState vga = [] {
    VgaState fresh;
    SetMode13h(fresh);
    return fresh;
  }();
  return vga;
}

// Advances a DAC position: three components, then the next register.
void Step(std::uint8_t& index, std::uint8_t& component) {
  if (++component == 3) {
    component = 0;
    // The eight-bit wrap keeps index * 3 + component below 768.
    ++index;
  }
}

}  // namespace

VgaState& Vga() { return State(); }

void ResetVga() { SetMode13h(State()); }

void SetMode13h(VgaState& vga) {
  vga.frame.fill(0);
  vga.dac = BiosDefaultPalette();
  vga.read_index = vga.read_component = vga.write_index = vga.write_component = 0;
}

void WriteDacPort(VgaState& vga, std::uint16_t port, std::uint8_t value) {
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

std::uint8_t ReadDacPort(VgaState& vga, std::uint16_t port) {
  if (port != kDacDataPort) return kFloatingBus;
  const std::uint8_t value = vga.dac[vga.read_index * 3 + vga.read_component];
  Step(vga.read_index, vga.read_component);
  return value;
}

}  // namespace pc
