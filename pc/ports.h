// The PC's I/O ports and the BIOS video call as programs reach them. The DAC's ports go to the VGA
// device (pc/vga/vga.h); a read of the input status port is the machine's retrace wait.
//
// Pacing. Nothing spins: a read of 0x3DA returns the retrace bit as it is at that moment and then
// moves the PC's clock on (gathering keys and breaks) until the bit next changes; the machine
// sleeps for the start of a retrace, not for the 64 us to its end. A read outside the retrace thus
// returns 0 at the start of the next retrace, where the frame is presented; a read inside it
// returns 1 at its end. The usual wait - poll while the bit is 1, then while it is 0 - therefore
// returns one frame after the last, in real and in virtual time, and a register or pixel written
// after it shows with the next frame. A real clock wakes late and a present takes time, far more
// than the retrace's 64 us, so a retrace that a read slept into lasts until the next read has
// seen it: a late host drops frames but never misses every retrace.
#pragma once

#include <cstdint>

#include "pc/vga/vga.h"

namespace pc {

void OutPort(std::uint16_t port, std::uint8_t value);
std::uint8_t InPort(std::uint16_t port);

// The BIOS set-mode call. 0x13: frame buffer to 0, the BIOS default colours, and the display
// shows the VGA page. 3: the 80 x 25 colour text console, cleared to light grey on black with the
// cursor home and visible. Either shows at once. Other modes are not emulated and change nothing.
void SetVideoModeBios(std::uint8_t mode);

}  // namespace pc
