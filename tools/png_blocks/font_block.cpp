// The font block and its checks; see font_block.h.
#include "tools/png_blocks/font_block.h"

#include <string>
#include <string_view>

#include "tools/png_blocks/asset_error.h"
#include "tools/png_blocks/pixel_offenders.h"
#include "tools/png_blocks/smiling_face.h"

namespace png_blocks {
namespace {

// Checks the font picture and then rearranges its pixels into the scroller's block. ConvertFont
// tests the greys, the glyphs that must be empty, the empty row under the top bars and the face,
// in that order. The first failed check throws an AssetError, so copying starts only after all
// have passed. The glyph checks and the copy address pixels by fixed glyph positions, so they rely
// on a picture of 992 x 16.
constexpr int kFirstGrey = 226;
constexpr int kLastGrey = 238;
constexpr char kSmilingFace = '#';
constexpr std::string_view kEmptyGlyphs = " $%&*+<>[\\]";

// Glyphs with an empty row between the bar across the top and the rest.
struct SeparatedGlyphs {
  std::string_view characters;
  int empty_row;
};
constexpr SeparatedGlyphs kSeparatedGlyphs[] = {{"EFSTZ57", 5}, {"IJ", 4}};

// CheckSmilingFace fills the face's ink grid with loops up to kGlyphSide, so the two sides must
// agree.
static_assert(kGlyphSide == kFaceSide);

std::string GlyphName(int code) {
  return "glyph '" + std::string(1, static_cast<char>(code)) + "' (code " + std::to_string(code) +
         ")";
}

// Valid for codes from 32 up: 'E' is 69, so its left edge is (69 - 32) * 16 = 592.
int GlyphLeft(int code) { return (code - kFirstGlyphCode) * kGlyphSide; }

void CheckGreys(const IndexedImage& image) {
  PixelOffenders offenders;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int index = image.At(x, y);
      if (index != 0 && (index < kFirstGrey || index > kLastGrey)) offenders.Add(x, y);
    }
  }
  if (offenders.count > 0) {
    const int index = image.At(offenders.first_x, offenders.first_y);
    // The glyph is worked out from the pixel's x: 600 / 16 = 37, and 32 + 37 = 69, which is 'E'.
    throw AssetError(image.name + ": " + offenders.First() + ", in " +
                     GlyphName(kFirstGlyphCode + offenders.first_x / kGlyphSide) +
                     ", uses index " + std::to_string(index) + offenders.More() +
                     "; glyphs are drawn in 0 and the greys 226..238 only");
  }
}

// Refuses ink in the rows first_row..last_row of the glyph; what says why they must be empty.
void CheckEmptyRows(const IndexedImage& image, int code, int first_row, int last_row,
                    const std::string& what) {
  // Both ends are included, so passing the same row twice checks just that row.
  for (int row = first_row; row <= last_row; ++row) {
    for (int column = 0; column < kGlyphSide; ++column) {
      const int x = GlyphLeft(code) + column;
      if (image.At(x, row) != 0) {
        throw AssetError(image.name + ": " + GlyphName(code) + " " + what + ", but pixel (" +
                         std::to_string(x) + ", " + std::to_string(row) + ") has index " +
                         std::to_string(image.At(x, row)));
      }
    }
  }
}

void CheckSmilingFace(const IndexedImage& image) {
  GlyphInk ink{};
  for (int row = 0; row < kGlyphSide; ++row) {
    for (int column = 0; column < kGlyphSide; ++column) {
      // Any nonzero index counts as ink; the shade plays no part in the face check.
      ink[row][column] = image.At(GlyphLeft(kSmilingFace) + column, row) != 0;
    }
  }
  const std::string problem = SmilingFaceProblem(ink);
  // An empty string means the face is accepted; otherwise the text completes the sentence "but it
  // ...".
  if (!problem.empty()) {
    throw AssetError(image.name + ": " + GlyphName(kSmilingFace) +
                     " is the smiling face of the scroll message (a circle with two eyes and a "
                     "smile), but it " + problem);
  }
}

}  // namespace

FontBlock ConvertFont(const IndexedImage& font_image) {
  CheckGreys(font_image);
  for (char character : kEmptyGlyphs) {
    CheckEmptyRows(font_image, character, 0, kGlyphSide - 1, "must be empty");
  }
  for (const SeparatedGlyphs& glyphs : kSeparatedGlyphs) {
    for (char character : glyphs.characters) {
      CheckEmptyRows(font_image, character, glyphs.empty_row, glyphs.empty_row,
                     "keeps row " + std::to_string(glyphs.empty_row) +
                         " empty under its top bar");
    }
  }
  CheckSmilingFace(font_image);

  FontBlock font{};
  for (int glyph = 0; glyph < kGlyphCount; ++glyph) {
    for (int column = 0; column < kGlyphSide; ++column) {
      for (int row = 0; row < kGlyphSide; ++row) {
        // Source and target differ in order: column 2, row 5 of glyph 37 is pixel (594, 5) and
        // goes to byte 37 * 256 + 2 * 16 + 5 = 9509. Swapping column and row here would turn each
        // glyph on its side.
        font[glyph * kGlyphBytes + column * kGlyphSide + row] =
            font_image.At(glyph * kGlyphSide + column, row);
      }
    }
  }
  return font;
}

}  // namespace png_blocks
