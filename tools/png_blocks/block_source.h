// The C++ text of the intro's blocks: the header "intro/assets/intro_assets.h" that declares
// PictureData, PaletteData and FontData as constant byte arrays of their exact sizes, and the
// source file that defines them. The build compiles these into the intro.
#pragma once

#include <string>
#include <string_view>

#include "tools/png_blocks/intro_blocks.h"

namespace png_blocks {

inline constexpr std::string_view kIntroAssetsInclude = "intro/assets/intro_assets.h";

// sources names the PNG files in the note that says where the text came from.
std::string IntroAssetsHeader(std::string_view sources);
std::string IntroAssetsSource(const IntroBlocks& blocks, std::string_view sources);

}  // namespace png_blocks
