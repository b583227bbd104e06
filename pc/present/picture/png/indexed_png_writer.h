// A screen image as an 8-bit indexed PNG (colour type 3, one PLTE entry per colour of the image),
// the format that art programs open as it is: the window's screenshots, and the glyph sheet the
// font converter writes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pc/present/picture/screen_image.h"

namespace pc {

// The PNG file's bytes; nothing when the image cannot be written as one (no dots, a pixel count
// that does not match its size, no colours or more than 256, a dot past its colours).
std::optional<std::vector<std::uint8_t>> EncodeIndexedPng(const ScreenImage& image);

}  // namespace pc
