// The emulated screen as the display's dots: one colour number per dot, and the colours the
// numbers stand for. Both display modes come to a window this way - mode 13h's 320 x 200 page
// through the DAC, 80 x 25 text mode as the 720 x 400 dots of its character cells - and it is
// what a screenshot keeps, at the screen's own resolution.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pc/rgb.h"

namespace pc {

struct ScreenImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // colour numbers, row by row from the top
  std::vector<Rgb> colours;          // what each number shows: at most 256 entries

  friend bool operator==(const ScreenImage&, const ScreenImage&) = default;
};

// A band of rows (of dots, or of a picture), first to last; none when last < first.
struct RowSpan {
  int first = 0;
  int last = -1;
  constexpr bool Empty() const { return last < first; }
  friend constexpr bool operator==(const RowSpan&, const RowSpan&) = default;
};

// The band of rows that differ from one image to the next: all of them when the size or the
// colours differ, none when nothing does.
RowSpan ChangedRows(const ScreenImage& before, const ScreenImage& after);

// The colours as 0xFFRRGGBB for all 256 numbers; numbers past the image's colours are black.
std::array<std::uint32_t, 256> ArgbColours(const ScreenImage& image);

// Writes the image's dots as 0xFFRRGGBB into pixels, row by row, rows pitch_pixels apart.
void ImageToArgb(const ScreenImage& image, std::uint32_t* pixels, int pitch_pixels);

}  // namespace pc
