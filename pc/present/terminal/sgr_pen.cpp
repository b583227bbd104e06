// SGR sequences per colour depth; see sgr_pen.h.
#include "pc/present/terminal/sgr_pen.h"

namespace pc {

namespace {

constexpr std::size_t kMostDigits = 10;  // of an unsigned

// Writes the number's decimal digits to end off, backwards; returns where they begin.
char* DigitsBefore(char* end, unsigned value) {
  do {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  return end;
}

// ANSI colour numbers have red 1 and blue 4, the reverse of the PC's blue 1 and red 4.
constexpr unsigned AnsiColour(std::uint32_t pc_colour) {
  return ((pc_colour & 1) << 2) | (pc_colour & 2) | ((pc_colour & 4) >> 2);
}

}  // namespace

void AppendNumber(std::string& out, unsigned value) {
  char digits[kMostDigits];
  char* const end = digits + kMostDigits;
  out.append(DigitsBefore(end, value), end);
}

// An SGR being written, in a buffer that holds the longest: ESC [, two colours of 38;2;r;g;b or
// 38;5;n with their separator, and the final m.
struct SgrPen::Sequence {
  static constexpr std::size_t kStart = 2;  // after ESC [

  char bytes[48] = {'\x1b', '['};
  std::size_t length = kStart;

  void Put(char byte) { bytes[length++] = byte; }
  void Number(unsigned value) {
    char digits[kMostDigits];
    char* const end = digits + kMostDigits;
    for (const char* digit = DigitsBefore(end, value); digit != end; ++digit) Put(*digit);
  }
  // A parameter: separated from the one before, unless it is the first.
  void Parameter(unsigned value) {
    if (length != kStart) Put(';');
    Number(value);
  }
};

void SgrPen::Forget() {
  fg_ = bg_ = kUnknown;
  attributes_known_ = false;
}

void SgrPen::Set(std::uint32_t fg, std::uint32_t bg, std::string& out) {
  if (Draws(fg, bg)) return;
  Sequence sequence;
  switch (depth_) {
    case ColourDepth::kNone: SetMonochrome(fg, bg, sequence); break;
    case ColourDepth::k8: SetEightColours(fg, bg, sequence); break;
    default: SetExtended(fg, bg, sequence); break;
  }
  if (sequence.length == Sequence::kStart) return;
  sequence.Put('m');
  out.append(sequence.bytes, sequence.length);
}

void SgrPen::SetExtended(std::uint32_t fg, std::uint32_t bg, Sequence& out) {
  for (const bool foreground : {true, false}) {
    const std::uint32_t code = foreground ? fg : bg;
    std::uint32_t& current = foreground ? fg_ : bg_;
    if (code == kAnyColour || code == current) continue;
    current = code;
    switch (depth_) {
      case ColourDepth::k24Bit:
        out.Parameter(foreground ? 38 : 48);
        out.Parameter(2);
        out.Parameter(code >> 16);
        out.Parameter((code >> 8) & 0xFF);
        out.Parameter(code & 0xFF);
        break;
      case ColourDepth::k256:
        out.Parameter(foreground ? 38 : 48);
        out.Parameter(5);
        out.Parameter(code);
        break;
      default:  // 16: the bright forms are 90-97 and 100-107
        out.Parameter((code >= 8 ? 60 : 0) + (foreground ? 30 : 40) + AnsiColour(code));
        break;
    }
  }
}

void SgrPen::SetEightColours(std::uint32_t fg, std::uint32_t bg, Sequence& out) {
  const bool leave_bold = fg != kAnyColour && fg < 8 && bold_;
  if (!attributes_known_ || leave_bold) {
    out.Parameter(0);
    attributes_known_ = true;
    bold_ = reverse_ = false;
    fg_ = bg_ = kUnknown;  // the terminal's own colours now
  }
  if (fg != kAnyColour && fg >= 8 && !bold_) {
    out.Parameter(1);
    bold_ = true;
  }
  if (fg != kAnyColour && fg != fg_) {
    // Bold has made the difference when only it changed.
    if (fg_ == kUnknown || (fg & 7) != (fg_ & 7)) out.Parameter(30 + AnsiColour(fg & 7));
    fg_ = fg;
  }
  if (bg != kAnyColour && bg != bg_) {
    out.Parameter(40 + AnsiColour(bg));
    bg_ = bg;
  }
}

void SgrPen::SetMonochrome(std::uint32_t fg, std::uint32_t bg, Sequence& out) {
  const bool bold = fg == kAnyColour ? attributes_known_ && bold_ : fg != 0;
  const bool reverse = bg == kAnyColour ? attributes_known_ && reverse_ : bg != 0;
  if (!attributes_known_ || (bold_ && !bold) || (reverse_ && !reverse)) {
    out.Parameter(0);
    attributes_known_ = true;
    bold_ = reverse_ = false;
  }
  if (bold && !bold_) out.Parameter(1);
  if (reverse && !reverse_) out.Parameter(7);
  bold_ = bold;
  reverse_ = reverse;
  fg_ = bold ? 1 : 0;
  bg_ = reverse ? 1 : 0;
}

}  // namespace pc
