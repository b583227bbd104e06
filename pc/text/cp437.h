// Code page 437, the PC's character set, and its meeting point with Unicode: every one of the 256
// bytes has a glyph (the control bytes 0x01-0x1F and 0x7F as their graphic symbols), so anything
// in video memory can be shown without a byte ever reaching a terminal as a control character.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The glyph of a byte. Byte 0 shows as a blank.
char32_t Cp437ToUnicode(std::uint8_t byte);

// The byte whose glyph is this code point, if code page 437 has one. ASCII maps to itself; a few
// look-alikes (Greek beta for sharp s, micro sign for mu, and so on) map to the byte they share.
std::optional<std::uint8_t> UnicodeToCp437(char32_t code_point);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t code_point);

// The UTF-8 text of a CP437 string, glyph by glyph.
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace pc
