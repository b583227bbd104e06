// The screen's dots (the 320 x 200 page, or text mode's 720 x 400) scaled sharply onto a 4:3
// picture of any size, in software.
//
// The screen is enlarged by whole numbers (each dot an exact block) to the smallest multiple at
// least as large as the picture, and that enlargement is filtered linearly down to the picture,
// sampling at pixel centres. Only the columns and rows where two blocks meet are blends; at an
// exact multiple there are none. Both steps are done in one pass from tables of screen columns
// and rows, so no enlarged image is ever made.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pc/present/picture/screen_image.h"

namespace pc {

struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const PictureRect&, const PictureRect&) = default;
};

// The 4:3 picture, as large as fits (at least 1 x 1), centred in an output of this size.
PictureRect LetterboxedPicture(int output_width, int output_height);

// Where one picture column (or row) takes its colour: screen column (row) `first`, blended with
// `second` by weight / 256. weight is 0, and second equals first, inside a block.
struct ScaleTap {
  std::uint16_t first = 0;
  std::uint16_t second = 0;
  std::uint16_t weight = 0;
  friend constexpr bool operator==(const ScaleTap&, const ScaleTap&) = default;
};

// The taps of `picture_size` picture pixels from `screen_size` screen dots.
std::vector<ScaleTap> SharpScaleTaps(int screen_size, int picture_size);

class SharpScaler {
 public:
  // Scales a screen of screen_width x screen_height dots onto a picture of width x height pixels.
  SharpScaler(int screen_width, int screen_height, int width, int height);

  int ScreenWidth() const { return static_cast<int>(columns_.size()); }
  int ScreenHeight() const { return screen_height_; }
  int Width() const { return width_; }
  int Height() const { return static_cast<int>(rows_.size()); }

  // Draws the screen's colour numbers (ScreenWidth() x ScreenHeight(), row by row) through the
  // colours (0xFFRRGGBB) into pixels, Height() rows of Width() pixels, rows pitch_pixels apart.
  // Returns the picture rows drawn: all of them.
  RowSpan Draw(const std::uint8_t* screen, const std::array<std::uint32_t, 256>& colours,
               std::uint32_t* pixels, int pitch_pixels);

  // Draws only the picture rows that the changed screen rows reach, and returns them. The rest of
  // the screen and the colours must be as in the last Draw into the same pixels.
  RowSpan DrawChanged(const std::uint8_t* screen, const std::array<std::uint32_t, 256>& colours,
                      RowSpan changed, std::uint32_t* pixels, int pitch_pixels);

 private:
  // A picture row as it comes from a screen row: each screen column's block of copies, then the
  // blend with the next column where the two blocks meet.
  struct ColumnRun {
    std::uint16_t copies = 0;
    std::uint16_t weight = 0;
  };
  // Widens the screen's rows in the band into widened_.
  void Widen(const std::uint8_t* screen, const std::array<std::uint32_t, 256>& colours,
             RowSpan rows);

  int screen_height_;
  int width_;
  std::vector<ColumnRun> columns_;
  std::vector<ScaleTap> rows_;
  std::vector<std::uint32_t> widened_;  // every screen row scaled to Width(), row after row
};

}  // namespace pc
