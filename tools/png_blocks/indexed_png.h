// Reads an 8-bit indexed PNG (colour type 3, bit depth 8, a full 256-entry PLTE) of a known size
// from bytes in memory, through libpng. Anything else - another format, another size, a damaged
// or truncated file - is refused with an AssetError that names the file; nothing ever crashes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace png_blocks {

inline constexpr int kPaletteEntries = 256;

struct IndexedImage {
  std::string name;  // the file name, for messages
  int width = 0;
  int height = 0;
  // The PLTE as stored: red, green, blue per entry, eight bits each.
  std::array<std::uint8_t, kPaletteEntries * 3> plte{};
  std::vector<std::uint8_t> pixels;  // palette indices, row by row from the top

  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Decodes png as an indexed image of exactly width x height pixels; name goes into messages.
// Interlaced files are read too. Throws AssetError.
IndexedImage DecodeIndexedPng(std::span<const std::uint8_t> png, std::string_view name, int width,
                              int height);

}  // namespace png_blocks
