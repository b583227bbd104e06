// SGR sequences per colour depth; see sgr_pen.h.
#include "pc/text/sgr_pen.h"

namespace pc {
namespace {

void AppendNumber(std::string& out, unsigned value) {
  char digits[10];
  int length = 0;
  do {
    digits[length++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (length > 0) out += digits[--length];
}

void AppendParameter(std::string& params, unsigned value) {
  if (!params.empty()) params += ';';
  AppendNumber(params, value);
}

// ANSI colour numbers have red 1 and blue 4, the reverse of the PC's blue 1 and red 4.
constexpr unsigned AnsiColour(std::uint32_t pc_colour) {
  return ((pc_colour & 1) << 2) | (pc_colour & 2) | ((pc_colour & 4) >> 2);
}

}  // namespace

void SgrPen::Forget() {
  fg_ = bg_ = kUnknown;
  attributes_known_ = false;
}

void SgrPen::Set(std::uint32_t fg, std::uint32_t bg, std::string& out) {
  if (Draws(fg, bg)) return;
  std::string& params = params_;
  params.clear();
  switch (depth_) {
    case ColourDepth::kNone: SetMonochrome(fg, bg, params); break;
    case ColourDepth::k8: SetEightColours(fg, bg, params); break;
    default: SetExtended(fg, bg, params); break;
  }
  if (params.empty()) return;
  out += "\x1b[";
  out += params;
  out += 'm';
}

void SgrPen::SetExtended(std::uint32_t fg, std::uint32_t bg, std::string& params) {
  for (const bool foreground : {true, false}) {
    const std::uint32_t code = foreground ? fg : bg;
    std::uint32_t& current = foreground ? fg_ : bg_;
    if (code == kAnyColour || code == current) continue;
    current = code;
    switch (depth_) {
      case ColourDepth::k24Bit:
        AppendParameter(params, foreground ? 38 : 48);
        params += ";2;";
        AppendNumber(params, code >> 16);
        AppendParameter(params, (code >> 8) & 0xFF);
        AppendParameter(params, code & 0xFF);
        break;
      case ColourDepth::k256:
        AppendParameter(params, foreground ? 38 : 48);
        params += ";5;";
        AppendNumber(params, code);
        break;
      default:  // 16: the bright forms are 90-97 and 100-107
        AppendParameter(params, (code >= 8 ? 60 : 0) + (foreground ? 30 : 40) + AnsiColour(code));
        break;
    }
  }
}

void SgrPen::SetEightColours(std::uint32_t fg, std::uint32_t bg, std::string& params) {
  const bool leave_bold = fg != kAnyColour && fg < 8 && bold_;
  if (!attributes_known_ || leave_bold) {
    params = "0";
    attributes_known_ = true;
    bold_ = reverse_ = false;
    fg_ = bg_ = kUnknown;  // the terminal's own colours now
  }
  if (fg != kAnyColour && fg >= 8 && !bold_) {
    AppendParameter(params, 1);
    bold_ = true;
  }
  if (fg != kAnyColour && fg != fg_) {
    // Bold has made the difference when only it changed.
    if (fg_ == kUnknown || (fg & 7) != (fg_ & 7)) AppendParameter(params, 30 + AnsiColour(fg & 7));
    fg_ = fg;
  }
  if (bg != kAnyColour && bg != bg_) {
    AppendParameter(params, 40 + AnsiColour(bg));
    bg_ = bg;
  }
}

void SgrPen::SetMonochrome(std::uint32_t fg, std::uint32_t bg, std::string& params) {
  const bool bold = fg == kAnyColour ? attributes_known_ && bold_ : fg != 0;
  const bool reverse = bg == kAnyColour ? attributes_known_ && reverse_ : bg != 0;
  if (!attributes_known_ || (bold_ && !bold) || (reverse_ && !reverse)) {
    params = "0";
    attributes_known_ = true;
    bold_ = reverse_ = false;
  }
  if (bold && !bold_) AppendParameter(params, 1);
  if (reverse && !reverse_) AppendParameter(params, 7);
  bold_ = bold;
  reverse_ = reverse;
  fg_ = bold ? 1 : 0;
  bg_ = reverse ? 1 : 0;
}

}  // namespace pc
