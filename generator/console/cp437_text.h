// The generator's texts are written in the source as they read: UTF-8, with a console escape as
// its code byte in braces ({F}, {>}) or as two hex digits ({xAD}). These functions turn such a
// source text into the code page 437 bytes the program stores and shows.
#pragma once

#include <string>
#include <string_view>

// UTF-8 -> CP437, glyph by glyph. A glyph that code page 437 lacks is a programming error and
// becomes '?'.
std::string Cp437(std::string_view utf8);

// Like Cp437, and each {c} or {xHH} becomes the markup escape 0xE9 followed by its code byte.
std::string Markup(std::string_view utf8);
