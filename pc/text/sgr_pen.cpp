// SGR sequences per colour depth; see sgr_pen.h.
#include "pc/text/sgr_pen.h"

namespace pc {

// Writes the SGR sequence that takes a terminal from the colours the pen last set to the ones
// asked for, or nothing when they already agree. Set opens the sequence and hands it to one writer
// per colour depth, which appends the parameters that differ and records the new state. That
// record stands for the terminal's own, so the output has to reach it complete and in order; after
// Forget the colours are written afresh.
void AppendNumber(std::string& out, unsigned value) {
  char digits[10];
  char* const end = digits + sizeof digits;
  char* first = end;
  do {
    *--first = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  out.append(first, end);
}

namespace {

// A parameter of an SGR being written: separated from the one before, unless it is the first.
void AppendParameter(std::string& out, unsigned value) {
  if (out.back() != '[') out += ';';
  AppendNumber(out, value);
}

// ANSI colour numbers have red 1 and blue 4, the reverse of the PC's blue 1 and red 4.
constexpr unsigned AnsiColour(std::uint32_t pc_colour) {
  // Swaps bits 0 and 2 and drops the bright bit: 6 gives 3, and 12 gives 1 just as 4 does.
  return ((pc_colour & 1) << 2) | (pc_colour & 2) | ((pc_colour & 4) >> 2);
}

}  // namespace

void SgrPen::Forget() {
  fg_ = bg_ = kUnknown;
  attributes_known_ = false;
}

void SgrPen::Set(std::uint32_t fg, std::uint32_t bg, std::string& out) {
  if (Draws(fg, bg)) return;
  const std::size_t start = out.size();
  out += "\x1b[";
  switch (depth_) {
    case ColourDepth::kNone: SetMonochrome(fg, bg, out); break;
    case ColourDepth::k8: SetEightColours(fg, bg, out); break;
    default: SetExtended(fg, bg, out); break;
  }
  // Only the two bytes of ESC [ were added, so they are taken back; ending them with m would reset
  // every attribute.
  if (out.size() == start + 2) {
    out.resize(start);
  } else {
    out += 'm';
  }
}

void SgrPen::SetExtended(std::uint32_t fg, std::uint32_t bg, std::string& out) {
  for (const bool foreground : {true, false}) {
    const std::uint32_t code = foreground ? fg : bg;
    std::uint32_t& current = foreground ? fg_ : bg_;
    if (code == kAnyColour || code == current) continue;
    current = code;
    switch (depth_) {
      case ColourDepth::k24Bit:
        AppendParameter(out, foreground ? 38 : 48);
        out += ";2;";
        // Red is not masked, so a code must have nothing above bit 23: 0xFF8000 as foreground
        // gives 38;2;255;128;0.
        AppendNumber(out, code >> 16);
        AppendParameter(out, (code >> 8) & 0xFF);
        AppendParameter(out, code & 0xFF);
        break;
      case ColourDepth::k256:
        AppendParameter(out, foreground ? 38 : 48);
        out += ";5;";
        AppendNumber(out, code);
        break;
      default:  // 16: the bright forms are 90-97 and 100-107
        // Foreground 12 gives 60 + 30 + 1 = 91, background 1 gives 40 + 4 = 44.
        AppendParameter(out, (code >= 8 ? 60 : 0) + (foreground ? 30 : 40) + AnsiColour(code));
        break;
    }
  }
}

void SgrPen::SetEightColours(std::uint32_t fg, std::uint32_t bg, std::string& out) {
  // Bold is dropped by a full reset, which loses both colours too. From 12 to 4 this writes 0,
  // then 31.
  const bool leave_bold = fg != kAnyColour && fg < 8 && bold_;
  if (!attributes_known_ || leave_bold) {
    AppendParameter(out, 0);
    attributes_known_ = true;
    bold_ = reverse_ = false;
    fg_ = bg_ = kUnknown;  // the terminal's own colours now
  }
  if (fg != kAnyColour && fg >= 8 && !bold_) {
    AppendParameter(out, 1);
    bold_ = true;
  }
  if (fg != kAnyColour && fg != fg_) {
    // Bold has made the difference when only it changed.
    if (fg_ == kUnknown || (fg & 7) != (fg_ & 7)) AppendParameter(out, 30 + AnsiColour(fg & 7));
    fg_ = fg;
  }
  if (bg != kAnyColour && bg != bg_) {
    AppendParameter(out, 40 + AnsiColour(bg));
    bg_ = bg;
  }
}

void SgrPen::SetMonochrome(std::uint32_t fg, std::uint32_t bg, std::string& out) {
  const bool bold = fg == kAnyColour ? attributes_known_ && bold_ : fg != 0;
  const bool reverse = bg == kAnyColour ? attributes_known_ && reverse_ : bg != 0;
  // The reset clears both attributes, so one that stays is written again: bold and reverse to
  // reverse alone gives 0;7.
  if (!attributes_known_ || (bold_ && !bold) || (reverse_ && !reverse)) {
    AppendParameter(out, 0);
    attributes_known_ = true;
    bold_ = reverse_ = false;
  }
  if (bold && !bold_) AppendParameter(out, 1);
  if (reverse && !reverse_) AppendParameter(out, 7);
  bold_ = bold;
  reverse_ = reverse;
  fg_ = bold ? 1 : 0;
  bg_ = reverse ? 1 : 0;
}

}  // namespace pc
