// What a terminal can show, as the presenters need to know it: how many colours, and which
// character set its bytes are read in. The terminal hosts find it out once at start
// (pc/host/terminal/terminal_capabilities.h); a terminal that does not say gets the plainest.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

enum class ColourDepth : std::uint8_t {
  kNone,    // no colour: bold and reverse video only
  k8,       // SGR 30-37 and 40-47, a bright foreground as bold (as ANSI.SYS does)
  k16,      // the eight and their bright forms (SGR 90-97, 100-107)
  k256,     // the xterm palette (SGR 38;5 and 48;5)
  k24Bit,   // any colour (SGR 38;2 and 48;2)
};

enum class Charset : std::uint8_t {
  kAscii,     // printable ASCII only
  kUtf8,      // Unicode, as UTF-8
  kCp437,     // the PC's own bytes, as PC-ANSI and BBS terminals read them
  kEightBit,  // another 8-bit set, named by codeset
};

struct TerminalCaps {
  ColourDepth colours = ColourDepth::kNone;
  Charset charset = Charset::kAscii;
  std::string codeset;  // the locale's character set (nl_langinfo's name), for kEightBit
  bool shifts_cells = false;  // moves a row's cells with ICH (CSI n @) and DCH (CSI n P)

  friend bool operator==(const TerminalCaps&, const TerminalCaps&) = default;
};

}  // namespace pc
