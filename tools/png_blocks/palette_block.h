// The palette block: the 256 colours of palette.png's PLTE in the VGA's six bits per component,
// with the checks the intro depends on. The artist writes a six-bit level v as the eight-bit
// value (v << 2) | (v >> 4), so that the PNG shows what the VGA will show; any other value is
// refused instead of being rounded. palette.png shows each entry once: pixel (i % 16, i / 16)
// has index i.
#pragma once

#include "pc/vga/vga_state.h"
#include "tools/png_blocks/indexed_png.h"

namespace png_blocks {

inline constexpr int kPaletteImageSide = 16;

// The six-bit palette of palette_image (16 x 16 pixels). Refuses, with an AssetError, a pixel
// that does not show its own index, an eight-bit component that is not a written six-bit level,
// an entry 0 that is not black (the screen's blank colour) and star colours other than the greys
// the starfield is drawn in.
pc::DacRegisters ConvertPalette(const IndexedImage& palette_image);

// Refuses image unless its PLTE equals palette_image's entry for entry: the picture and the font
// are drawn in the one palette the VGA is loaded with.
void CheckSamePalette(const IndexedImage& image, const IndexedImage& palette_image);

}  // namespace png_blocks
