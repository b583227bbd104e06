// The decision on a terminal's capabilities; see terminal_capabilities.h.
#include "pc/present/terminal/terminal_capabilities.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace pc {
namespace {

// Turns what is known of a terminal into its character set, colour depth and cell shifting,
// keeping no state between calls. DecideTerminalCaps first settles whether the terminal is
// PC-ANSI, by option or by type name, and then needs only terminfo's colour count. For other
// terminals the locale gives the character set, and COLORTERM or terminfo the colours. Character
// set names are compared without case, - or _, so ANSI_X3.4-1968 matches as ANSIX3.41968.
std::string Normalized(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c != '-' && c != '_') out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

bool SaysUtf8(std::string_view locale_name) {
  const std::string name = Normalized(locale_name);
  return name.find("UTF8") != std::string::npos;
}

Charset LocaleCharset(const TerminalFacts& facts) {
  // Without a codeset only the locale's name is left to go by: en_US.UTF-8 becomes ENUS.UTF8 and
  // counts as UTF-8, and a name that does not mention it falls back to ASCII.
  if (facts.codeset.empty()) return SaysUtf8(facts.locale_name) ? Charset::kUtf8 : Charset::kAscii;
  const std::string codeset = Normalized(facts.codeset);
  if (codeset == "UTF8") return Charset::kUtf8;
  if (codeset == "ANSIX3.41968" || codeset == "ASCII" || codeset == "USASCII") {
    return Charset::kAscii;
  }
  if (codeset == "CP437" || codeset == "IBM437") return Charset::kCp437;
  return Charset::kEightBit;
}

bool InsideScreen(const TerminalFacts& facts) {
  return facts.term.starts_with("screen") || !facts.screen_session.empty();
}

// Rounds down to a depth there are codes for: 88 colours give k16, and -1, for an entry without
// the number, gives kNone.
ColourDepth DepthOfColours(int colours) {
  if (colours >= 256) return ColourDepth::k256;
  if (colours >= 16) return ColourDepth::k16;
  if (colours >= 8) return ColourDepth::k8;
  return ColourDepth::kNone;
}

}  // namespace

bool IsPcAnsiTerminal(const std::string& term) {
  std::string name;
  for (char c : term) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Types whose every variant (pcansi-25, ansi.sysk, syncterm-24bit ...) is a PC-ANSI terminal.
  constexpr std::array<std::string_view, 4> kFamilies = {"pcansi", "ansi.sys", "ansi-bbs",
                                                         "syncterm"};
  for (std::string_view family : kFamilies) {
    if (name.starts_with(family)) return true;
  }
  // Plain "ansi" is the PC console's type; most ansi-* entries are other terminals.
  return name == "ansi" || name == "ansi-m" || name == "ansi-mono";
}

TerminalCaps DecideTerminalCaps(const TerminalFacts& facts, const TerminalOptions& options) {
  TerminalCaps caps;
  const bool pc_ansi = options.cp437 || IsPcAnsiTerminal(facts.term);
  caps.charset = pc_ansi ? Charset::kCp437 : LocaleCharset(facts);
  // Keeps the locale's own spelling, not the normalized one.
  if (caps.charset == Charset::kEightBit) caps.codeset = facts.codeset;
  const TerminfoAnswers& terminfo = facts.terminfo;
  // Returns before COLORTERM and the shifting flag are looked at, so shifts_cells stays false
  // here. A type without a terminfo entry still gets eight colours.
  if (pc_ansi) {
    // ANSI.SYS colours, unless the terminal's entry says it has none.
    const bool monochrome = terminfo.found && terminfo.colours < 8;
    caps.colours = monochrome ? ColourDepth::kNone : ColourDepth::k8;
    return caps;
  }
  caps.shifts_cells = terminfo.shifts_cells;
  const bool colorterm_24bit = facts.colorterm == "truecolor" || facts.colorterm == "24bit";
  // Inside screen only COLORTERM is disregarded; direct colour in the terminfo entry still counts.
  if ((colorterm_24bit && !InsideScreen(facts)) || terminfo.direct_colour) {
    caps.colours = ColourDepth::k24Bit;
  } else {
    caps.colours = DepthOfColours(terminfo.colours);
  }
  return caps;
}

}  // namespace pc
