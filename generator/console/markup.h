// Markup texts: code page 437 strings in which the byte 0xE9 and one code byte set a colour or
// perform a console action. WriteMarkup shows them; StripMarkup flattens one into the 44-character
// field of the application file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::uint8_t kMarkupEscape = 0xE9;
inline constexpr std::uint8_t kMiddleDot = 0xFA;
inline constexpr std::size_t kStrippedWidth = 44;

// Writes the text at the cursor in the current colours, carrying out its escapes:
// 0-9, A-F text colour (plus 16 after "!"), "!" and 0xAD blink on and off for the rest of the
// text, a-h background, ">" line break, "<" backspace, "*" clear screen, "&" clear to end of row,
// 0xFE end the program with exit code 0. Other code bytes do nothing. A lone escape byte at the
// very end of a text is ignored.
void WriteMarkup(std::string_view text);

// The visible characters of the text, middle dots dropped, in a field of exactly 44 characters:
// cut after 44, padded with blanks.
std::string StripMarkup(std::string_view text);
