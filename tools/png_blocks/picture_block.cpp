// The picture block and the sky rules; see picture_block.h.
#include "tools/png_blocks/picture_block.h"

#include <algorithm>
#include <string>

#include "tools/png_blocks/asset_error.h"
#include "tools/png_blocks/pixel_offenders.h"

namespace png_blocks {
namespace {

// Copies a decoded picture into a VGA page once its sky indices are fit to mark where stars may
// appear. ConvertPicture first refuses sky pixels outside the frame, then looks inside it for
// single pixels surrounded by the opposite kind. Each scan runs to its end before refusing, so the
// message can give the first offender and a count. The index ranges include both ends and do not
// overlap; an index in none of them is neither sky nor shape.
struct IndexRange {
  int first;
  int last;
  bool Holds(int index) const { return index >= first && index <= last; }
};

constexpr IndexRange kSky{112, 143};
constexpr IndexRange kPillars{80, 111};
constexpr IndexRange kFigure{144, 191};

// The area inside the frame line, where the sky is painted.
constexpr int kInnerLeft = 8;
constexpr int kInnerRight = 313;
constexpr int kInnerTop = 9;
constexpr int kInnerBottom = 195;

// Pillars and figure count as one shape, so a sky pixel between the two is still a hole.
bool IsShape(int index) { return kPillars.Holds(index) || kFigure.Holds(index); }

bool InsideFrame(int x, int y) {
  return x >= kInnerLeft && x <= kInnerRight && y >= kInnerTop && y <= kInnerBottom;
}

// True when all eight neighbours of (x, y), which lies inside the frame, satisfy the test.
template <typename Test>
bool AllNeighbours(const IndexedImage& image, int x, int y, Test test) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      // The centre is skipped because callers test it for the opposite kind, and it would fail
      // every time.
      if ((dx != 0 || dy != 0) && !test(image.At(x + dx, y + dy))) return false;
    }
  }
  return true;
}

// "file: pixel (x, y) uses <what> <index> <where> (and N more pixels); <why>".
[[noreturn]] void Refuse(const IndexedImage& image, const PixelOffenders& offenders,
                         const std::string& what, const std::string& where,
                         const std::string& why) {
  throw AssetError(image.name + ": " + offenders.First() + " uses " + what + " " +
                   std::to_string(image.At(offenders.first_x, offenders.first_y)) + " " + where +
                   offenders.More() + "; " + why);
}

void CheckSkyInsideFrame(const IndexedImage& image) {
  PixelOffenders outside;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (kSky.Holds(image.At(x, y)) && !InsideFrame(x, y)) outside.Add(x, y);
    }
  }
  if (outside.count > 0) {
    Refuse(image, outside, "sky index", "outside the sky",
           "indices 112..143 belong inside the frame, columns 8..313 and rows 9..195, or stars "
           "show there");
  }
}

void CheckShapesAgainstSky(const IndexedImage& image) {
  PixelOffenders holes;
  PixelOffenders strays;
  for (int y = kInnerTop; y <= kInnerBottom; ++y) {
    for (int x = kInnerLeft; x <= kInnerRight; ++x) {
      const int index = image.At(x, y);
      // One neighbour of any other index clears a pixel, so two adjacent sky pixels inside a shape
      // are not holes: each is the other's neighbour.
      if (kSky.Holds(index) && AllNeighbours(image, x, y, IsShape)) holes.Add(x, y);
      if (IsShape(index) && AllNeighbours(image, x, y, [](int i) { return kSky.Holds(i); })) {
        strays.Add(x, y);
      }
    }
  }
  // Holes are reported first; strays come up only when there are no holes.
  if (holes.count > 0) {
    Refuse(image, holes, "sky index", "alone inside a pillar or the figure",
           "a star would flash through the shape there");
  }
  if (strays.count > 0) {
    // Only shape pixels were added to strays, so one that is not a pillar is the figure.
    const bool pillar = kPillars.Holds(image.At(strays.first_x, strays.first_y));
    Refuse(image, strays, pillar ? "pillar index" : "figure index", "alone in the sky",
           "it hides the stars passing it; paint details in the sky with other ranges");
  }
}

}  // namespace

pc::VgaPage ConvertPicture(const IndexedImage& picture_image) {
  CheckSkyInsideFrame(picture_image);
  CheckShapesAgainstSky(picture_image);
  pc::VgaPage page{};
  // std::copy does not check the room in page, so the image must have been decoded at the VGA page
  // size.
  std::copy(picture_image.pixels.begin(), picture_image.pixels.end(), page.begin());
  return page;
}

}  // namespace png_blocks
