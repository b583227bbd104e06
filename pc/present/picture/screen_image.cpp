// Screen dots -> display colours; see screen_image.h.
#include "pc/present/picture/screen_image.h"

#include <algorithm>
#include <cstddef>

namespace pc {

// Finds which rows changed between two images and turns colour numbers into ARGB pixels.
// ChangedRows narrows a band from the top and then from the bottom, so unchanged rows between two
// changed ones stay inside it; ImageToArgb looks each dot up in the table that ArgbColours builds.
RowSpan ChangedRows(const ScreenImage& before, const ScreenImage& after) {
  if (before.width != after.width || before.height != after.height ||
      before.colours != after.colours || before.pixels.size() != after.pixels.size()) {
    return {0, after.height - 1};
  }
  const std::size_t width = static_cast<std::size_t>(after.width);
  const auto row_differs = [&](int y) {
    const std::size_t at = static_cast<std::size_t>(y) * width;
    return !std::equal(after.pixels.begin() + static_cast<std::ptrdiff_t>(at),
                       after.pixels.begin() + static_cast<std::ptrdiff_t>(at + width),
                       before.pixels.begin() + static_cast<std::ptrdiff_t>(at));
  };
  RowSpan changed{0, after.height - 1};
  while (changed.first <= changed.last && !row_differs(changed.first)) ++changed.first;
  // With no difference first has run to the height, so the default empty span is returned instead.
  // Past this point row first differs, which stops the upward scan below without a bounds check.
  if (changed.Empty()) return {};
  while (!row_differs(changed.last)) --changed.last;
  return changed;
}

std::array<std::uint32_t, 256> ArgbColours(const ScreenImage& image) {
  std::array<std::uint32_t, 256> argb{};
  argb.fill(0xFF000000u);
  const std::size_t count = std::min<std::size_t>(image.colours.size(), argb.size());
  for (std::size_t i = 0; i < count; ++i) {
    const Rgb& colour = image.colours[i];
    argb[i] = 0xFF000000u | std::uint32_t{colour.r} << 16 | std::uint32_t{colour.g} << 8 |
              colour.b;
  }
  return argb;
}

// The table covers every byte value, so no dot can index past it. The source rows are contiguous,
// while the target skips pitch_pixels per row, counted in pixels and not bytes.
void ImageToArgb(const ScreenImage& image, std::uint32_t* pixels, int pitch_pixels) {
  const std::array<std::uint32_t, 256> argb = ArgbColours(image);
  const std::uint8_t* source = image.pixels.data();
  for (int y = 0; y < image.height; ++y, pixels += pitch_pixels) {
    for (int x = 0; x < image.width; ++x) pixels[x] = argb[*source++];
  }
}

}  // namespace pc
