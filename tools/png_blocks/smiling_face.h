// Whether the ink of a 16 x 16 glyph can be the smiling face the scroll message shows for "#":
// a round face with two eyes and a smile, whichever way it is drawn (an outline with the eyes
// and smile inside, or a filled disc with them cut out). The test asks for
//   - some ink at all;
//   - left-right symmetry: at least 90% of the ink mirrored about its own centre line lands on
//     ink, so that hand shading or a crooked pixel passes but a letter or sign does not;
//   - at least four features, counting the separate pieces of ink (pixels joined by an edge)
//     and the enclosed openings (background joined by an edge or a corner that cannot reach the
//     glyph's border). A ring with two eyes and a smile has five, a filled face with three
//     openings four; no letter, digit or sign of the font has more than three.
#pragma once

#include <array>
#include <string>

namespace png_blocks {

inline constexpr int kFaceSide = 16;
using GlyphInk = std::array<std::array<bool, kFaceSide>, kFaceSide>;  // [row][column]

// Empty when ink passes; otherwise what is wrong, worded to follow "the glyph ".
std::string SmilingFaceProblem(const GlyphInk& ink);

}  // namespace png_blocks
