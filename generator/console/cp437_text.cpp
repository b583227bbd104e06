// Source texts to code page 437 bytes; see cp437_text.h.
#include "generator/console/cp437_text.h"

#include <cstdint>

#include "generator/console/markup.h"
#include "pc/text/cp437.h"

namespace {

// Takes hex digits in either case, so Convert reads {xAD} and {xad} alike; -1 stands for a
// character that is no hex digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Decodes one UTF-8 character at text[i], advancing i.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<std::uint8_t>(text[i++]);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  // The mask keeps the lead byte's payload bits: 5, 4 or 3 for 1, 2 or 3 following bytes. The
  // middle dot, C2 B7, gives 2, then 2 * 64 + 0x37 = 0xB7.
  char32_t cp = lead & (0x3F >> extra);
  // The size test ends a sequence cut off by the end of the text early, with the bits read so far.
  for (int k = 0; k < extra && i < text.size(); ++k) {
    cp = (cp << 6) | (static_cast<std::uint8_t>(text[i++]) & 0x3F);
  }
  return cp;
}

std::string Convert(std::string_view utf8, bool escapes) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t close = utf8.find('}', i);
    // A brace that is never closed falls through and is converted as an ordinary character.
    if (escapes && utf8[i] == '{' && close != std::string_view::npos) {
      const std::string_view code = utf8.substr(i + 1, close - i - 1);
      out += static_cast<char>(kMarkupEscape);
      // For {xAD} this appends 10 * 16 + 13 = 173, the byte 0xAD.
      if (code.size() == 3 && code[0] == 'x') {
        out += static_cast<char>(HexDigit(code[1]) * 16 + HexDigit(code[2]));
      } else {
        out += code;
      }
      i = close + 1;
      continue;
    }
    const auto byte = pc::UnicodeToCp437(NextCodePoint(utf8, i));
    out += static_cast<char>(byte.value_or('?'));
  }
  return out;
}

}  // namespace

std::string Cp437(std::string_view utf8) { return Convert(utf8, false); }
std::string Markup(std::string_view utf8) { return Convert(utf8, true); }
