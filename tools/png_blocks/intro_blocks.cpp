// The intro's three blocks from its three PNG files; see intro_blocks.h.
#include "tools/png_blocks/intro_blocks.h"

#include "tools/png_blocks/indexed_png.h"
#include "tools/png_blocks/palette_block.h"
#include "tools/png_blocks/picture_block.h"

namespace png_blocks {

// Decodes all three PNG files first, each against its own fixed size, then checks and converts
// them; an AssetError from any step ends the whole run with no partial result.
IntroBlocks ConvertIntroAssets(const AssetFile& palette, const AssetFile& picture,
                               const AssetFile& font) {
  const IndexedImage palette_image =
      DecodeIndexedPng(palette.png, palette.name, kPaletteImageSide, kPaletteImageSide);
  const IndexedImage picture_image =
      DecodeIndexedPng(picture.png, picture.name, pc::kVgaWidth, pc::kVgaHeight);
  const IndexedImage font_image =
      DecodeIndexedPng(font.png, font.name, kFontImageWidth, kGlyphSide);

  IntroBlocks blocks;
  blocks.palette = ConvertPalette(palette_image);
  // The palette file has passed its own checks by now, so a mismatch is reported against the
  // picture or the font.
  CheckSamePalette(picture_image, palette_image);
  CheckSamePalette(font_image, palette_image);
  blocks.picture = ConvertPicture(picture_image);
  blocks.font = ConvertFont(font_image);
  return blocks;
}

}  // namespace png_blocks
