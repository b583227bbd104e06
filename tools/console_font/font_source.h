// The C++ text of the converted font: the header "pc/present/picture/font/text_font_data.h" that
// declares TextFontData, the 4,096-byte pc::TextFont, and the source file that defines it, a glyph
// a line with the byte, its character and where its glyph came from.
#pragma once

#include <string>
#include <string_view>

#include "tools/console_font/cp437_font.h"

namespace console_font {

inline constexpr std::string_view kFontDataInclude = "pc/present/picture/font/text_font_data.h";

// source names the console font in the note that says where the text came from.
std::string FontDataHeader(std::string_view source);
std::string FontDataSource(const Cp437Font& font, std::string_view source);

}  // namespace console_font
