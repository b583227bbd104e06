// The smiling-face test; see smiling_face.h.
#include "tools/png_blocks/smiling_face.h"

#include <algorithm>
#include <vector>

namespace png_blocks {
namespace {

// Judges a glyph by three tests in turn: some ink, mirror symmetry within the inked columns, and
// the number of separate regions. SmilingFaceProblem returns at the first test that fails. The
// region count comes from CountFeatures, which floods each unseen region once through FloodRegion;
// the two share the seen grid.
constexpr int kMinimumSymmetryPercent = 90;
constexpr int kMinimumFeatures = 4;

struct Cell {
  int row;
  int column;
};

// Marks every cell reachable from start through cells whose ink equals start's, stepping to edge
// neighbours and, with corners, to diagonal ones too. Returns whether the region meets the border.
bool FloodRegion(const GlyphInk& ink, Cell start, bool corners, GlyphInk& seen) {
  const bool wanted = ink[start.row][start.column];
  bool meets_border = false;
  std::vector<Cell> pending{start};
  // Cells are marked when pushed, not when popped, so none enters pending twice.
  seen[start.row][start.column] = true;
  while (!pending.empty()) {
    const Cell cell = pending.back();
    pending.pop_back();
    // Meeting the border does not end the flood: cells left unmarked would be counted again as
    // another region.
    meets_border = meets_border || cell.row == 0 || cell.column == 0 ||
                   cell.row == kFaceSide - 1 || cell.column == kFaceSide - 1;
    for (int dr = -1; dr <= 1; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        if ((dr == 0 && dc == 0) || (!corners && dr != 0 && dc != 0)) continue;
        const Cell next{cell.row + dr, cell.column + dc};
        // The range tests come first so that seen and ink are not indexed outside the grid.
        if (next.row < 0 || next.row >= kFaceSide || next.column < 0 ||
            next.column >= kFaceSide || seen[next.row][next.column] ||
            ink[next.row][next.column] != wanted) {
          continue;
        }
        seen[next.row][next.column] = true;
        pending.push_back(next);
      }
    }
  }
  return meets_border;
}

// Pieces of ink plus enclosed openings of background.
int CountFeatures(const GlyphInk& ink) {
  GlyphInk seen{};
  int features = 0;
  for (int row = 0; row < kFaceSide; ++row) {
    for (int column = 0; column < kFaceSide; ++column) {
      if (seen[row][column]) continue;
      const bool is_ink = ink[row][column];
      // Ink joins by edges only, background by corners too, so background can slip through a
      // diagonal gap in an outline and does not count as enclosed there.
      const bool meets_border = FloodRegion(ink, {row, column}, !is_ink, seen);
      if (is_ink || !meets_border) ++features;
    }
  }
  return features;
}

}  // namespace

std::string SmilingFaceProblem(const GlyphInk& ink) {
  int inked = 0;
  // Both start beyond the grid, so the first inked cell sets them both.
  int leftmost = kFaceSide;
  int rightmost = -1;
  for (const auto& row : ink) {
    for (int column = 0; column < kFaceSide; ++column) {
      if (!row[column]) continue;
      ++inked;
      leftmost = std::min(leftmost, column);
      rightmost = std::max(rightmost, column);
    }
  }
  if (inked == 0) return "is empty";
  int mirrored = 0;
  for (const auto& row : ink) {
    for (int column = leftmost; column <= rightmost; ++column) {
      // With ink in columns 3 to 12, column 5 is matched with 3 + 12 - 5 = 10. Both pixels of a
      // pair are counted, so mirrored compares directly with inked.
      if (row[column] && row[leftmost + rightmost - column]) ++mirrored;
    }
  }
  // Multiplying avoids rounding: of 50 inked pixels, 45 mirrored pass and 44 fail.
  if (mirrored * 100 < inked * kMinimumSymmetryPercent) {
    return "is not left-right symmetric: only " + std::to_string(mirrored) + " of its " +
           std::to_string(inked) + " inked pixels have a mirror image";
  }
  const int features = CountFeatures(ink);
  if (features < kMinimumFeatures) {
    return "has only " + std::to_string(features) +
           " pieces and enclosed openings, where a face with two eyes and a smile has at least " +
           std::to_string(kMinimumFeatures);
  }
  return "";
}

}  // namespace png_blocks
