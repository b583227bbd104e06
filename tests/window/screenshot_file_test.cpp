// Screenshots: the indexed PNG's header, palette and dots as the screen image has them, the
// images that cannot be written, and the numbered names that never replace a file.
#include "pc/host/window/screenshot_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "pc/present/picture/page_image.h"
#include "pc/present/picture/png/indexed_png_writer.h"
#include "pc/present/picture/text_mode_picture.h"
#include "pc/text/text_screen.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// What a PNG file says of itself, read back through libpng's simplified reader.
struct ReadBack {
  int width = 0;
  int height = 0;
  int bit_depth = 0;
  int colour_type = -1;
  std::vector<pc::Rgb> palette;
  Bytes indices;
};

// PNG stores its integers big-endian, so the bytes 00 00 02 80 give 640. The casts come before the
// shifts because a plain byte promotes to signed int, where shifting 128 or more by 24 would not
// fit. The caller must make sure four bytes exist at the offset.
std::uint32_t Be32(const Bytes& bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
         std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// Takes size, depth and colour type straight from the header bytes, then lets libpng decode the
// palette and dots. Empty when the header is not there or libpng refuses the data. The 26 bytes
// asked for reach just past the colour type at offset 25.
std::optional<ReadBack> Read(const Bytes& png) {
  // The header chunk comes first: its length, "IHDR", width, height, bit depth, colour type.
  if (png.size() < 26 || std::string(png.begin() + 12, png.begin() + 16) != "IHDR") {
    return std::nullopt;
  }
  ReadBack back;
  back.width = static_cast<int>(Be32(png, 16));
  back.height = static_cast<int>(Be32(png, 20));
  back.bit_depth = png[24];
  back.colour_type = png[25];
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return std::nullopt;
  // Set after the begin call, which fills in the format itself, and before the size macros below,
  // which depend on it. This format yields one index byte per dot and three bytes per palette
  // entry.
  image.format = PNG_FORMAT_RGB_COLORMAP;
  back.indices.resize(PNG_IMAGE_SIZE(image));
  Bytes colour_map(PNG_IMAGE_COLORMAP_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, back.indices.data(), 0, colour_map.data())) {
    return std::nullopt;
  }
  // The entry count is read only after the finish call, which sets it to the number of colours in
  // use.
  for (std::size_t i = 0; i < image.colormap_entries; ++i) {
    back.palette.push_back({colour_map[3 * i], colour_map[3 * i + 1], colour_map[3 * i + 2]});
  }
  return back;
}

pc::ScreenImage TextScreenImage() {
  pc::TextScreen screen{};
  pc::ResetTextScreen(screen);
  for (int cell = 0; cell < pc::kTextCellCount; ++cell) {
    // The second byte of each cell runs 0 to 127 and starts again at cell 128, so its top bit
    // stays clear.
    screen.cells[2 * cell + 1] = static_cast<std::uint8_t>(cell % 128);
  }
  pc::TextFont font{};
  for (std::size_t i = 0; i < font.size(); ++i) font[i] = static_cast<std::uint8_t>(i * 37);
  pc::ScreenImage image;
  pc::DrawTextScreen(screen, font, {}, image);
  return image;
}

TEST(IndexedPngWriterTest, WritesTheScreenAtItsOwnSizeWithItsOwnColours) {
  pc::VgaState vga{};
  // As 7 is odd, any 256 bytes in a row take every value once: byte 37 is 259, stored as 3.
  for (int i = 0; i < pc::kVgaPageBytes; ++i) vga.frame[i] = static_cast<std::uint8_t>(i * 7);
  // Stays within 0 to 63, the range of a 6-bit VGA DAC component.
  for (int i = 0; i < pc::kDacBytes; ++i) vga.dac[i] = static_cast<std::uint8_t>(i % 64);
  pc::ScreenImage page;
  pc::PageImage(vga, page);
  for (const pc::ScreenImage& image : {TextScreenImage(), page}) {
    SCOPED_TRACE(testing::Message() << image.width << " x " << image.height);
    const std::optional<Bytes> png = pc::EncodeIndexedPng(image);
    ASSERT_TRUE(png);
    const std::optional<ReadBack> back = Read(*png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, image.width);
    EXPECT_EQ(back->height, image.height);
    EXPECT_EQ(back->bit_depth, 8);
    EXPECT_EQ(back->colour_type, PNG_COLOR_TYPE_PALETTE);
    // Palette and indices are compared separately, so a writer that reordered the colours would
    // fail even if the picture looked the same.
    EXPECT_EQ(back->palette, image.colours);
    EXPECT_EQ(back->indices, image.pixels);
  }
}

TEST(IndexedPngWriterTest, RefusesImagesNoPngCanHold) {
  // The base for the cases below. Asserting that it encodes shows that each refusal comes from the
  // change made to its copy.
  const pc::ScreenImage good{2, 1, {0, 1}, {pc::Rgb{}, pc::Rgb{1, 2, 3}}};
  ASSERT_TRUE(pc::EncodeIndexedPng(good));
  pc::ScreenImage no_dots = good;
  no_dots.width = 0;
  // Keeps the dot count in step with the zero width, so the size alone is at fault.
  no_dots.pixels.clear();
  pc::ScreenImage short_of_dots = good;
  short_of_dots.pixels.pop_back();
  pc::ScreenImage past_its_colours = good;
  // With two colours the valid indices are 0 and 1.
  past_its_colours.pixels[1] = 2;
  pc::ScreenImage no_colours = good;
  no_colours.colours.clear();
  no_colours.pixels = {0, 0};
  pc::ScreenImage too_many_colours = good;
  // One more than the 256 entries a PNG palette can hold.
  too_many_colours.colours.resize(257);
  for (const pc::ScreenImage& bad :
       {no_dots, short_of_dots, past_its_colours, no_colours, too_many_colours}) {
    EXPECT_FALSE(pc::EncodeIndexedPng(bad));
  }
}

TEST(ScreenshotFileTest, NamesAreNumberedPerProgram) {
  EXPECT_EQ(pc::ScreenshotName("generator", 1), "generator_0001.png");
  EXPECT_EQ(pc::ScreenshotName("intro", 42), "intro_0042.png");
  EXPECT_EQ(pc::ScreenshotName("intro", 9999), "intro_9999.png");
}

class ScreenshotSaveTest : public testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/scene-screenshot-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  Bytes FileBytes(const std::string& name) const {
    // A file that cannot be opened reads as no bytes, which fails a comparison with expected
    // content.
    std::ifstream in(directory_ + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string directory_;
};

TEST_F(ScreenshotSaveTest, TakesTheFirstFreeNameAndReplacesNothing) {
  const pc::ScreenImage first{1, 1, {0}, {pc::Rgb{10, 20, 30}}};
  const pc::ScreenImage second{1, 1, {0}, {pc::Rgb{40, 50, 60}}};
  const pc::SavedScreenshot one = pc::SaveScreenshot(first, "generator", directory_);
  EXPECT_TRUE(one.saved) << one.error;
  EXPECT_EQ(one.name, "generator_0001.png");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next save looks for a free name.
  std::ofstream(directory_ + "/generator_0002.png") << "someone else's";
  const pc::SavedScreenshot three = pc::SaveScreenshot(second, "generator", directory_);
  EXPECT_TRUE(three.saved) << three.error;
  EXPECT_EQ(three.name, "generator_0003.png");
  const pc::SavedScreenshot other = pc::SaveScreenshot(second, "intro", directory_);
  EXPECT_EQ(other.name, "intro_0001.png");

  // Contents are checked after all the saves, so a later one that overwrote an earlier file would
  // show here.
  EXPECT_EQ(FileBytes("generator_0001.png"), *pc::EncodeIndexedPng(first));
  const std::string kept = "someone else's";
  EXPECT_EQ(FileBytes("generator_0002.png"), Bytes(kept.begin(), kept.end()));
  EXPECT_EQ(FileBytes("generator_0003.png"), *pc::EncodeIndexedPng(second));
}

TEST_F(ScreenshotSaveTest, SaysWhyWhenNoFileCanBeMade) {
  const pc::ScreenImage image{1, 1, {0}, {pc::Rgb{}}};
  const pc::SavedScreenshot missing = pc::SaveScreenshot(image, "intro", directory_ + "/gone");
  EXPECT_FALSE(missing.saved);
  EXPECT_EQ(missing.error, "intro_0001.png: No such file or directory");
  const pc::SavedScreenshot unencodable = pc::SaveScreenshot({}, "intro", directory_);
  EXPECT_FALSE(unencodable.saved);
  // A refused image must not leave even an empty file behind.
  EXPECT_TRUE(std::filesystem::is_empty(directory_));
}

}  // namespace
