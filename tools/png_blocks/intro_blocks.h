// The intro's three constant blocks - PictureData, PaletteData and FontData - made from its three
// indexed PNG files, with every check of the files on the way: each must decode as what it is,
// share palette.png's palette, and keep the rules of its own block.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "pc/vga/vga_state.h"
#include "tools/png_blocks/font_block.h"

namespace png_blocks {

struct AssetFile {
  std::string_view name;  // the file name, for messages
  std::span<const std::uint8_t> png;
};

struct IntroBlocks {
  pc::VgaPage picture{};
  pc::DacRegisters palette{};
  FontBlock font{};
};

// Throws AssetError at the first file that is refused.
IntroBlocks ConvertIntroAssets(const AssetFile& palette, const AssetFile& picture,
                               const AssetFile& font);

}  // namespace png_blocks
