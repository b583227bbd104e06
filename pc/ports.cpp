// Port reads and writes, and the BIOS mode switch; see ports.h.
#include "pc/ports.h"

#include "pc/machine.h"

namespace pc {

void OutPort(std::uint16_t port, std::uint8_t value) { WriteDacPort(Vga(), port, value); }

std::uint8_t InPort(std::uint16_t port) {
  if (port == kInputStatusPort) return ReadRetraceStatus();
  return ReadDacPort(Vga(), port);
}

void SetVideoModeBios(std::uint8_t mode) {
  switch (mode) {
    case 0x13:
      SetMode13h(Vga());
      SetVgaDisplay(&Vga());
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
