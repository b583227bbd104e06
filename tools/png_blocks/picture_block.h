// The picture block: picture.png's 320 x 200 palette indices, row by row, as the page the intro
// copies to the screen, with the checks that keep the starfield behind everything but the sky.
//
// A star is drawn only over a pixel whose index lies in the sky range 112..143, so those indices
// must mean "sky" and nothing else. The rules, where columns 8..313 and rows 9..195 are the area
// inside the frame line (the frame runs around columns 7 and 314, rows 8 and 196):
//   - no sky index outside that area: not on the frame line, not in the black border;
//   - no lone sky pixel inside a pillar (indices 80..111) or the figure (144..191), that is one
//     whose eight neighbours all belong to them: a star would flash through the solid shape;
//   - no lone pillar or figure pixel whose eight neighbours are all sky: a stray in the sky that
//     would hide the stars passing it. Details in the sky are painted in the other ranges.
// Sky pixels touching a shape diagonally, as in a dithered edge, are left alone.
#pragma once

#include "pc/vga/vga_state.h"
#include "tools/png_blocks/indexed_png.h"

namespace png_blocks {

// The page of picture_image (320 x 200 pixels); refuses, with an AssetError, a use of the sky
// range that breaks the rules above.
pc::VgaPage ConvertPicture(const IndexedImage& picture_image);

}  // namespace png_blocks
