// The band of rows that differs between two screen images, which is all a window redraws.
#include "pc/present/picture/screen_image.h"

#include <gtest/gtest.h>

namespace {

// Compares a blank image with altered copies and expects one inclusive span from the first
// differing row to the last. Image builds the blank one, with every pixel 0 and two colours, so a
// dot of colour 1 is a visible change.
pc::ScreenImage Image(int width, int height) {
  return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height)),
          {pc::Rgb{}, pc::Rgb{0xAA, 0xAA, 0xAA}}};
}

TEST(ScreenImageTest, ChangedRowsSpanTheFirstToTheLastRowThatDiffers) {
  const pc::ScreenImage before = Image(9, 20);
  const auto with_dots = [&](std::initializer_list<std::pair<int, int>> dots) {
    pc::ScreenImage after = before;
    // The 9 is the width of the image built above, and a dot's x has to stay below it.
    for (const auto& [x, y] : dots) after.pixels[static_cast<std::size_t>(y * 9 + x)] = 1;
    return after;
  };
  struct Case {
    const char* what;
    pc::ScreenImage after;
    pc::RowSpan changed;
  };
  pc::ScreenImage recoloured = before;
  recoloured.colours[1] = {0xFF, 0xFF, 0xFF};
  // Equal rows between two changed ones are still in the span, as 2 and 11 give {2, 11}. New
  // colours with the same pixels change every row, and a new size gives all the rows of the later
  // image, here 0 to 15.
  const Case cases[] = {
      {"nothing", before, {}},
      {"one dot", with_dots({{4, 7}}), {7, 7}},
      {"the last dot of a row", with_dots({{8, 3}}), {3, 3}},
      {"two rows apart", with_dots({{0, 2}, {5, 11}}), {2, 11}},
      {"the first and last rows", with_dots({{0, 0}, {8, 19}}), {0, 19}},
      {"other colours", recoloured, {0, 19}},
      {"another size", Image(9, 16), {0, 15}},
  };
  for (const Case& c : cases) EXPECT_EQ(pc::ChangedRows(before, c.after), c.changed) << c.what;
}

}  // namespace
