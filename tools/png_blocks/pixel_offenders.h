// Gathers the pixels that break one rule during a scan of an image, so that a refusal can point
// at the first of them and say how many more there are, instead of one pixel per build.
#pragma once

#include <string>

namespace png_blocks {

struct PixelOffenders {
  int count = 0;
  int first_x = 0;
  int first_y = 0;

  void Add(int x, int y) {
    if (count++ == 0) {
      first_x = x;
      first_y = y;
    }
  }
  // "pixel (x, y)" of the first offender.
  std::string First() const {
    return "pixel (" + std::to_string(first_x) + ", " + std::to_string(first_y) + ")";
  }
  // " (and N more pixels)" when there are others, otherwise nothing.
  std::string More() const {
    if (count <= 1) return "";
    return " (and " + std::to_string(count - 1) + (count == 2 ? " more pixel)" : " more pixels)");
  }
};

}  // namespace png_blocks
