// png_blocks: reading indexed PNG files, every refusal of the intro's three files, and the
// blocks made from them. The tests write their own small PNG files with libpng.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/png_blocks/asset_error.h"
#include "tools/png_blocks/block_source.h"
#include "tools/png_blocks/indexed_png.h"
#include "tools/png_blocks/intro_blocks.h"

namespace {

using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

// ---------------------------------------------------------------- writing PNG files in memory

// An image to write. Pixels are one byte each: a palette index, or a grey level for the colour
// types without a palette (colour type 2 repeats it in red, green and blue).
struct TestImage {
  // Set and WritePng both index pixels as y * width + x, so pixels must hold width * height bytes
  // before either one runs. Blank sets the three fields together.
  int width = 0;
  int height = 0;
  Bytes pixels;
  // An empty palette means that no PLTE chunk is written.
  std::vector<png_color> palette;  // the PLTE, as many entries as given
  int colour_type = PNG_COLOR_TYPE_PALETTE;
  // Below 8 the pixels still take one byte each here; libpng packs them while writing, so their
  // values must fit the smaller depth.
  int bit_depth = 8;
  bool interlaced = false;

  // There is no bounds check: an x past the width lands in the next row. The index is cut to one
  // byte.
  void Set(int x, int y, int index) {
    pixels[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(index);
  }
};

// What libpng needs while writing; it all lives outside the function that calls setjmp.
struct PngWrite {
  // Must be complete before row_pointers is filled, since a vector that grows may move its bytes
  // and leave the pointers dangling.
  Bytes rows;  // the pixels as the colour type stores them
  std::vector<png_bytep> row_pointers;
  Bytes out;
};

// libpng calls this for each piece of output. The pointer it hands back is the PngWrite given to
// png_set_write_fn.
void AppendToOutput(png_structp png, png_bytep data, png_size_t length) {
  Bytes& out = static_cast<PngWrite*>(png_get_io_ptr(png))->out;
  out.insert(out.end(), data, data + length);
}

// libpng needs a flush function of our own here: given null it falls back to one that treats the
// io pointer as a FILE*, which a PngWrite is not.
void FlushNothing(png_structp) {}

// On an error libpng does not return but jumps back to the setjmp below, skipping destructors.
// This function therefore holds just raw pointers and references, and the vectors belong to the
// caller's PngWrite. Both png and info are set before setjmp and not changed until they are
// destroyed, so their values are still valid after the jump.
bool WriteWithLibpng(const TestImage& image, PngWrite& write) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &write, AppendToOutput, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), image.bit_depth, image.colour_type,
               image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The grey test case clears its palette because PNG forbids a PLTE with colour type 0; with true
  // colour the chunk is an optional suggestion.
  if (!image.palette.empty()) {
    png_set_PLTE(png, info, image.palette.data(), static_cast<int>(image.palette.size()));
  }
  png_write_info(png, info);
  // The rows hold one byte a pixel, so at depth 4 libpng must squeeze two pixels into each byte
  // itself.
  if (image.bit_depth < 8) png_set_packing(png);
  // png_write_image makes the seven Adam7 passes on its own when the header asks for interlacing,
  // so the rows are given once in either case.
  png_write_image(png, write.row_pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Turns the image into a complete PNG file in memory: widen the pixels to the colour type's
// channels, point at each row, then let libpng encode them. A libpng error is recorded as a test
// failure, and whatever was written so far is still returned.
Bytes WritePng(const TestImage& image) {
  const int channels = image.colour_type == PNG_COLOR_TYPE_RGB ? 3 : 1;
  PngWrite write;
  // This is the count-and-value form of insert: grey level 90 becomes 90, 90, 90 for true colour
  // and stays a single 90 otherwise.
  for (std::uint8_t pixel : image.pixels) write.rows.insert(write.rows.end(), channels, pixel);
  for (int y = 0; y < image.height; ++y) {
    // The rows are complete by now, so these pointers stay valid. In a true colour image 320 wide,
    // row 2 starts at 2 * 320 * 3 = 1920.
    write.row_pointers.push_back(write.rows.data() + y * image.width * channels);
  }
  EXPECT_TRUE(WriteWithLibpng(image, write)) << "libpng could not write the test image";
  return write.out;
}

// ---------------------------------------------------------------- editing PNG bytes

std::uint32_t ReadBigEndian(const Bytes& bytes, std::size_t at) {
  // Each byte is widened to 32 unsigned bits before its shift; as a plain int, a top byte of 128
  // or more would be shifted into the sign bit. The caller makes sure that four bytes exist at
  // this offset.
  return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
         std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

void WriteBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value) {
  // The shifts run 24, 16, 8, 0, so the highest byte comes first, as PNG stores its numbers.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// The offset of the first chunk of that type (its length field); the file must have one.
std::size_t FindChunk(const Bytes& png, const char* type) {
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so the next one starts
  // 12 + length further on. The walk begins behind the 8-byte signature: IHDR lies at 8 with 13
  // data bytes, so the second chunk is at 8 + 12 + 13 = 33. The loop condition keeps the length
  // and type reads inside the file.
  for (std::size_t at = 8; at + 8 <= png.size(); at += 12 + ReadBigEndian(png, at)) {
    if (std::equal(type, type + 4, png.begin() + static_cast<std::ptrdiff_t>(at + 4))) return at;
  }
  ADD_FAILURE() << "no " << type << " chunk";
  return 0;
}

// Recomputes the CRC of the chunk at offset at, after its data was changed on purpose.
void FixCrc(Bytes& png, std::size_t at) {
  // The length field must already be right, as it decides what is summed and where the result
  // goes. The CRC covers type and data but not the length itself: for IHDR at 8 with 13 data bytes
  // it sums bytes 12 to 28 and is stored at 29.
  const std::uint32_t length = ReadBigEndian(png, at);
  const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, png.data() + at + 4, length + 4));
  WriteBigEndian(png, at + 8 + length, crc);
}

// ---------------------------------------------------------------- a good set of intro assets

constexpr int kWidth = 320;
constexpr int kHeight = 200;
// Lies in the sky range 112..143 that the refusals below name. The pillar and figure values
// likewise stand for whole ranges, to which the cases' 80 and 191 also belong.
constexpr int kSky = 130;
constexpr int kPillar = 90;
constexpr int kFigure = 160;
// Lies outside the sky range, so the frame may be drawn where sky is refused.
constexpr int kFrame = 254;

png_color Written(int red, int green, int blue) {
  // Copies the top two of the six bits into the low end, so that 0..63 spreads over 0..255: level
  // 1 gives 4, level 32 gives 128 | 2 = 130, and level 63 gives 252 | 3 = 255.
  auto eight = [](int level) { return static_cast<png_byte>((level << 2) | (level >> 4)); };
  return {eight(red), eight(green), eight(blue)};
}

// Six-bit levels that differ from entry to entry, black at 0 and the stars' greys where they
// belong: red, green and blue for each of the 256 entries.
std::vector<int> GoodLevels() {
  std::vector<int> levels;
  // Entry 0 comes out as 0, 0, 0, which the converter demands; entry 5 is 5, 15, 35.
  for (int i = 0; i < 256; ++i) levels.insert(levels.end(), {i % 64, i * 3 % 64, i * 7 % 64});
  struct Grey {
    int entry, level;
  };
  // These must be written after the general levels, which they replace. Entry 241 occupies levels
  // 723 to 725 and gets 29 in each, which Written turns into 117, the grey a refusal below
  // expects.
  for (Grey grey : {Grey{235, 40}, Grey{238, 34}, Grey{241, 29}, Grey{244, 23}, Grey{247, 18}}) {
    std::fill_n(levels.begin() + 3 * grey.entry, 3, grey.level);
  }
  return levels;
}

// The same levels in the eight-bit form a PNG stores, so a conversion that works must give
// GoodLevels back.
std::vector<png_color> GoodPalette() {
  const std::vector<int> levels = GoodLevels();
  std::vector<png_color> palette;
  for (int i = 0; i < 256; ++i) {
    palette.push_back(Written(levels[3 * i], levels[3 * i + 1], levels[3 * i + 2]));
  }
  return palette;
}

// Every pixel starts at index 0, the black entry. All images made here share one palette, because
// the converter refuses a picture or font whose entries differ from those of palette.png.
TestImage Blank(int width, int height) {
  TestImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<std::size_t>(width * height), 0);
  image.palette = GoodPalette();
  return image;
}

// All four edges are inclusive, so left equal to right fills one column.
void Fill(TestImage& image, int left, int top, int right, int bottom, int index) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) image.Set(x, y, index);
  }
}

// Black border, the frame line, sky inside it, a pillar on the left and a figure in the middle.
TestImage GoodPicture() {
  TestImage picture = Blank(kWidth, kHeight);
  // The order matters, as each fill paints over the one before. The sky rectangle is one pixel
  // smaller on every side than the frame's, which leaves a line one pixel wide, and it covers
  // exactly the columns 8..313 and rows 9..195 where sky is allowed.
  Fill(picture, 7, 8, 314, 196, kFrame);
  Fill(picture, 8, 9, 313, 195, kSky);
  Fill(picture, 26, 30, 95, 195, kPillar);
  Fill(picture, 140, 120, 180, 195, kFigure);
  return picture;
}

using GlyphArt = std::vector<const char*>;  // 16 rows of 16, '#' for ink

// Drawn in separate strokes: the outline, two eyes and a smile are at least four pieces of ink,
// the minimum for a face.
const GlyphArt kRingFace = {
    "................", ".....######.....", "...###....###...", "..##........##..",
    ".##..........##.", ".#...##..##...#.", "##...##..##...##", "#..............#",
    "#..............#", "#..#........#..#", "##..#......#..##", ".#...######...#.",
    ".##..........##.", "..##........##..", "...###....###...", ".....######.....",
};
// The opposite way to draw a face: the ink is one piece, and the eyes and smile are openings in
// it. It reaches the minimum of four because enclosed openings count as well as pieces.
const GlyphArt kFilledFace = {
    "................", ".....######.....", "...##########...", "..############..",
    ".###..####..###.", ".###..####..###.", ".###..####..###.", ".##############.",
    ".##############.", ".##.########.##.", ".###.######.###.", "..###......###..",
    "..############..", "...##########...", ".....######.....", "................",
};

// Replaces the whole 16 x 16 cell, since the dots are written as index 0 over whatever was there.
// Glyphs stand side by side from code 32, so '#' (35) starts at column 48.
void Draw(TestImage& font, char character, const GlyphArt& art) {
  const int left = (character - 32) * 16;
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 16; ++column) {
      // The remainder of 13 keeps the ink within the greys 226..238 that glyphs may use, while
      // varying it from pixel to pixel.
      font.Set(left + column, row, art[row][column] == '#' ? 226 + (row + column) % 13 : 0);
    }
  }
}

// Shaded blocks for the drawn glyphs, nothing for the empty ones, the separator rows kept, and
// a ring face for '#'.
TestImage GoodFont() {
  // 62 glyphs of 16 columns each, for the codes 32 to 93.
  TestImage font = Blank(992, 16);
  // Any ink in one of these glyphs is refused, so the loop below leaves them at 0.
  const std::string empty = " $%&*+<>[\\]";
  for (int code = 32; code <= 93; ++code) {
    if (empty.find(static_cast<char>(code)) != std::string::npos) continue;
    for (int row = 1; row <= 14; ++row) {
      for (int column = 1; column <= 14; ++column) {
        // The shade depends on glyph, column and row with different factors, so a mix-up of the
        // three would change the stored bytes. For 'A' at column 1, row 1 it is 226 + (65 + 5 + 3)
        // % 13 = 234.
        font.Set((code - 32) * 16 + column, row, 226 + (code + 5 * column + 3 * row) % 13);
      }
    }
  }
  for (char c : std::string("EFSTZ57")) Fill(font, (c - 32) * 16, 5, (c - 32) * 16 + 15, 5, 0);
  for (char c : std::string("IJ")) Fill(font, (c - 32) * 16, 4, (c - 32) * 16 + 15, 4, 0);
  // The loop above has already put a block in this cell; Draw overwrites all of it.
  Draw(font, '#', kRingFace);
  return font;
}

TestImage GoodPaletteImage() {
  TestImage palette = Blank(16, 16);
  // Pixel (i % 16, i / 16) shows entry i, which the converter checks: entry 37 is at (5, 2).
  for (int i = 0; i < 256; ++i) palette.Set(i % 16, i / 16, i);
  return palette;
}

// A set that the converter accepts. Each object builds its images afresh, so a test can spoil one
// thing in it and know that the refusal comes from that change.
struct TestAssets {
  TestImage palette = GoodPaletteImage();
  TestImage picture = GoodPicture();
  TestImage font = GoodFont();
};

// Encodes all three images and runs the whole conversion on the bytes, so the tests cover PNG
// reading as well as the checks. The byte vectors are named locals that outlive the call, and the
// file names are those expected at the start of each refusal.
png_blocks::IntroBlocks Convert(const TestAssets& assets) {
  const Bytes palette = WritePng(assets.palette);
  const Bytes picture = WritePng(assets.picture);
  const Bytes font = WritePng(assets.font);
  return png_blocks::ConvertIntroAssets({"palette.png", palette}, {"picture.png", picture},
                                        {"font.png", font});
}

// The refusal's message, or "" when the assets are accepted.
std::string Refusal(const TestAssets& assets) {
  // Other exceptions are not caught, so they fail the test instead of passing for a refusal.
  try {
    Convert(assets);
  } catch (const png_blocks::AssetError& refusal) {
    return refusal.what();
  }
  return "";
}

// A test name from a case's description: "sky in the border" -> SkyInTheBorder.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  // GoogleTest accepts only letters, digits and underscores in these names and needs them to be
  // unique within a suite. Two descriptions that differ just in punctuation or capitals could
  // therefore clash.
  std::string name;
  bool capital = true;
  for (const char* c = info.param.what; *c != '\0'; ++c) {
    // The character functions are undefined for negative values, which a plain char may hold.
    const auto byte = static_cast<unsigned char>(*c);
    if (std::isalnum(byte) == 0) {
      // Whatever is dropped starts a new word, an apostrophe included: "ink in 7's separator row"
      // becomes InkIn7SSeparatorRow.
      capital = true;
      continue;
    }
    name += static_cast<char>(capital ? std::toupper(byte) : byte);
    capital = false;
  }
  return name;
}

// Shows a table's case as its description in test output.
template <typename Case>
  requires requires(const Case& c) { std::string(c.what); }
// The constraint limits this to types with a description, so it does not take over the printing of
// other types in this namespace. GoogleTest finds it by argument-dependent lookup.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

// ---------------------------------------------------------------- the blocks

TEST(PngBlocksTest, GoodAssetsBecomeTheThreeBlocks) {
  const TestAssets assets;
  const png_blocks::IntroBlocks blocks = Convert(assets);
  // The levels went into the file in eight-bit form, so equality shows that the converter undoes
  // Written for each of the 768 components.
  EXPECT_EQ(std::vector<int>(blocks.palette.begin(), blocks.palette.end()), GoodLevels())
      << "the palette holds the six-bit levels the eight-bit PLTE was written from";
  EXPECT_TRUE(std::equal(blocks.picture.begin(), blocks.picture.end(),
                         assets.picture.pixels.begin()))
      << "the picture is stored row by row as it is";
}

// Pins the byte order of the font block: offset = glyph * 256 + column * 16 + row. Pixel (3, 10)
// of 'A' is thus at 33 * 256 + 3 * 16 + 10 = 8506.
TEST(PngBlocksTest, FontIsStoredGlyphAfterGlyphColumnByColumn) {
  TestAssets assets;
  const int a = ('A' - 32) * 16;  // glyph 33
  const int z = ('Z' - 32) * 16;  // glyph 58
  // With the glyph emptied, the markers are its only ink, which makes the count at the end exact.
  Fill(assets.font, a, 0, a + 15, 15, 0);
  struct Marker {
    int x, y, index;
    std::size_t offset;
  };
  // The corners tell columns from rows: (15, 0) belongs 240 bytes into the glyph and (0, 15) only
  // 15. Every marker has its own index, within the permitted greys so that the font is not
  // refused.
  const Marker markers[] = {
      {a, 0, 226, 8448},       {a + 15, 0, 227, 8688},      {a, 15, 228, 8463},
      {a + 15, 15, 229, 8703}, {a + 3, 10, 230, 8506},      {z, 0, 232, 14848},
      {z + 15, 15, 231, 15103},
  };
  for (const Marker& marker : markers) assets.font.Set(marker.x, marker.y, marker.index);
  const png_blocks::IntroBlocks blocks = Convert(assets);
  for (const Marker& marker : markers) {
    EXPECT_EQ(blocks.font[marker.offset], marker.index)
        << "pixel (" << marker.x << ", " << marker.y << ") belongs at byte " << marker.offset;
  }
  // Glyph 33 fills bytes 8448 to 8703. All but its five markers must be 0, so nothing from a
  // neighbouring glyph has slipped in.
  EXPECT_EQ(std::count(blocks.font.begin() + 8448, blocks.font.begin() + 8704, 0), 256 - 5);
}

// Adam7 stores the pixels in another order but means the same image, so all three blocks must
// match those of the plain files.
TEST(PngBlocksTest, InterlacedFilesGiveTheSameBlocks) {
  TestAssets interlaced;
  interlaced.palette.interlaced = interlaced.picture.interlaced = interlaced.font.interlaced = true;
  const png_blocks::IntroBlocks expected = Convert(TestAssets{});
  const png_blocks::IntroBlocks blocks = Convert(interlaced);
  EXPECT_EQ(blocks.picture, expected.picture);
  EXPECT_EQ(blocks.palette, expected.palette);
  EXPECT_EQ(blocks.font, expected.font);
}

// ---------------------------------------------------------------- refusals of the contents

struct ContentCase {
  const char* what;
  // Changes a good set in place, before it is encoded, so the PNG files themselves stay well
  // formed.
  std::function<void(TestAssets&)> spoil;
  const char* message;  // the start of the refusal; "" when the assets must be accepted
};

class PngBlocksContentTest : public ::testing::TestWithParam<ContentCase> {};

TEST_P(PngBlocksContentTest, RefusesWithAMessageNamingFileAndPlace) {
  TestAssets assets;
  GetParam().spoil(assets);
  // An accepted set gives "", which cannot match a case that expects a message, so a missing
  // refusal fails too.
  const std::string refusal = Refusal(assets);
  if (*GetParam().message == '\0') {
    EXPECT_EQ(refusal, "");
  } else {
    // Compares just the beginning, since many cases leave out the end of the message. A refusal
    // shorter than the expected text is not padded and so fails; the full text is printed then.
    EXPECT_EQ(refusal.substr(0, std::string(GetParam().message).size()), GetParam().message)
        << refusal;
  }
}

// Cases with an empty message pin the near side of a rule: they come as close to a refusal as is
// still allowed. Where a nearest level is named it can be worked out from Written: 129 lies
// between level 31 (125) and level 32 (130), and is nearer to 130.
const ContentCase kContentCases[] = {
    // palette.png
    {"a palette pixel that does not show its entry", [](TestAssets& s) { s.palette.Set(3, 0, 7); },
     "palette.png: pixel (3, 0) has index 7; pixel (i % 16, i / 16) must show entry i, here 3"},
    {"a component that is no written six-bit level",
     [](TestAssets& s) { s.palette.palette[37].green = 129; },
     "palette.png: entry 37 has green 129, which is none of the VGA's 64 levels written as "
     "(v << 2) | (v >> 4); the nearest is 130 (level 32)"},
    {"the lowest component that is no written level",
     [](TestAssets& s) { s.palette.palette[9].blue = 3; },
     "palette.png: entry 9 has blue 3, which is none of the VGA's 64 levels written as "
     "(v << 2) | (v >> 4); the nearest is 4 (level 1)"},
    {"an entry 0 that is not black", [](TestAssets& s) { s.palette.palette[0] = Written(0, 0, 1); },
     "palette.png: entry 0 is (0, 0, 4); the screen is blank in entry 0, so it must be (0, 0, 0)"},
    {"a star colour of the wrong grey",
     [](TestAssets& s) { s.palette.palette[241] = Written(29, 29, 30); },
     "palette.png: entry 241 is (117, 117, 121); stars are drawn in it, so it must be "
     "(117, 117, 117), VGA level (29, 29, 29)"},
    {"a picture whose palette differs",
     [](TestAssets& s) { s.picture.palette[9] = Written(1, 2, 3); },
     "picture.png: palette entry 9 is (4, 8, 12) but palette.png has"},
    {"a font whose palette differs", [](TestAssets& s) { s.font.palette[255] = Written(0, 0, 0); },
     "font.png: palette entry 255 is (0, 0, 0) but palette.png has"},

    // picture.png: where the sky may be
    {"sky in the black border", [](TestAssets& s) { s.picture.Set(3, 40, kSky); },
     "picture.png: pixel (3, 40) uses sky index 130 outside the sky; indices 112..143 belong "
     "inside the frame, columns 8..313 and rows 9..195, or stars show there"},
    {"sky on the frame line, counted", [](TestAssets& s) { Fill(s.picture, 7, 50, 7, 53, 112); },
     "picture.png: pixel (7, 50) uses sky index 112 outside the sky (and 3 more pixels); "},
    {"sky under the frame, in a row stars never reach",
     [](TestAssets& s) { s.picture.Set(100, 199, 143); },
     "picture.png: pixel (100, 199) uses sky index 143 outside the sky"},
    {"sky in the top row of the frame", [](TestAssets& s) { s.picture.Set(200, 8, kSky); },
     "picture.png: pixel (200, 8) uses sky index 130 outside the sky"},
    {"sky inside the frame up to its last row and column",
     [](TestAssets& s) { Fill(s.picture, 8, 9, 313, 195, kSky); }, ""},
    {"a lone sky pixel inside the pillar", [](TestAssets& s) { s.picture.Set(60, 100, kSky); },
     "picture.png: pixel (60, 100) uses sky index 130 alone inside a pillar or the figure; a "
     "star would flash through the shape there"},
    {"a lone sky pixel where the pillar meets the figure",
     [](TestAssets& s) {
       // Bridges the gap between the pillar, which ends at column 95, and the figure, which starts
       // at 140. The sky pixel at column 139 then has pillar above, below and to its left and
       // figure to its right, so the two shapes must count together as its surroundings.
       Fill(s.picture, 96, 150, 139, 195, kPillar);
       s.picture.Set(139, 160, kSky);
     },
     "picture.png: pixel (139, 160) uses sky index 130 alone inside a pillar or the figure"},
    {"two sky pixels side by side inside the pillar are a gap, not a stray",
     [](TestAssets& s) { Fill(s.picture, 60, 100, 61, 100, kSky); }, ""},
    {"a dithered edge where sky touches the pillar only at corners",
     [](TestAssets& s) {
       // Sky takes column 26 in even rows and 27 in odd ones. In odd rows the sky pixel at 27 and
       // the pillar pixel at 26 each meet their own kind only diagonally, so this passes because
       // corner neighbours count as company.
       for (int y = 30; y <= 195; ++y) s.picture.Set(26 + (y % 2), y, kSky);
     },
     ""},
    {"a lone pillar pixel in the sky", [](TestAssets& s) { s.picture.Set(200, 40, 80); },
     "picture.png: pixel (200, 40) uses pillar index 80 alone in the sky; it hides the stars "
     "passing it; paint details in the sky with other ranges"},
    {"a lone figure pixel in the sky", [](TestAssets& s) { s.picture.Set(120, 20, 191); },
     "picture.png: pixel (120, 20) uses figure index 191 alone in the sky"},
    {"a detail of another range in the sky", [](TestAssets& s) { s.picture.Set(200, 40, 1); },
     ""},

    // font.png
    {"a glyph pixel outside the greys, counted",
     [](TestAssets& s) {
       // 531 = 33 * 16 + 3 is column 3 of 'A', and 240 is just above the greys. The second pixel
       // has 225, just below them, so both ends of the range are tested, as is the singular "1
       // more pixel".
       s.font.Set(531, 3, 240);
       s.font.Set(900, 9, 225);
     },
     "font.png: pixel (531, 3), in glyph 'A' (code 65), uses index 240 (and 1 more pixel); "
     "glyphs are drawn in 0 and the greys 226..238 only"},
    {"ink in the space", [](TestAssets& s) { s.font.Set(15, 15, 230); },
     "font.png: glyph ' ' (code 32) must be empty, but pixel (15, 15) has index 230"},
    {"ink in the dollar sign", [](TestAssets& s) { s.font.Set(64, 0, 226); },
     "font.png: glyph '$' (code 36) must be empty, but pixel (64, 0) has index 226"},
    {"ink in the last glyph", [](TestAssets& s) { s.font.Set(991, 15, 238); },
     "font.png: glyph ']' (code 93) must be empty, but pixel (991, 15) has index 238"},
    {"ink in E's separator row", [](TestAssets& s) { s.font.Set(('E' - 32) * 16 + 7, 5, 230); },
     "font.png: glyph 'E' (code 69) keeps row 5 empty under its top bar, but pixel (599, 5)"},
    {"ink in 7's separator row", [](TestAssets& s) { s.font.Set(('7' - 32) * 16, 5, 230); },
     "font.png: glyph '7' (code 55) keeps row 5 empty under its top bar"},
    {"ink in J's separator row", [](TestAssets& s) { s.font.Set(('J' - 32) * 16 + 15, 4, 230); },
     "font.png: glyph 'J' (code 74) keeps row 4 empty under its top bar"},
    {"a filled face with the eyes and smile cut out",
     [](TestAssets& s) { Draw(s.font, '#', kFilledFace); }, ""},
};

// CaseName turns each description into the test's name, so rewording one renames its test.
INSTANTIATE_TEST_SUITE_P(Contents, PngBlocksContentTest, ::testing::ValuesIn(kContentCases),
                         CaseName<ContentCase>);

// ---------------------------------------------------------------- the smiling face

struct FaceCase {
  const char* what;
  GlyphArt art;
  // The end of the message, from the point where the refusals of a face begin to differ.
  const char* problem;
};

class PngBlocksFaceTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(PngBlocksFaceTest, RefusesAHashGlyphThatIsNoSmilingFace) {
  TestAssets assets;
  // The rest of the font stays good, so the refusal can only concern the '#' cell.
  Draw(assets.font, '#', GetParam().art);
  const std::string expected =
      std::string("font.png: glyph '#' (code 35) is the smiling face of the scroll message (a "
                  "circle with two eyes and a smile), but it ") +
      GetParam().problem;
  const std::string refusal = Refusal(assets);
  EXPECT_EQ(refusal.substr(0, expected.size()), expected) << refusal;
}

// Left-right symmetric, so it passes that check and fails on the count: all its ink is one piece,
// and the square in the middle is its one enclosed opening, which makes two.
const GlyphArt kHashSign = {
    "................", "....##....##....", "....##....##....", "....##....##....",
    "################", "################", "....##....##....", "....##....##....",
    "....##....##....", "....##....##....", "################", "################",
    "....##....##....", "....##....##....", "....##....##....", "................",
};
// The outline of kRingFace without its features: one piece of ink around one opening, again two.
const GlyphArt kRing = {
    "................", ".....######.....", "...###....###...", "..##........##..",
    ".##..........##.", ".#............#.", "##............##", "#..............#",
    "#..............#", "#..............#", "##............##", ".#............#.",
    ".##..........##.", "..##........##..", "...###....###...", ".....######.....",
};
// The left eight columns of kRingFace with the right half empty, so it has features but no mirror
// image.
const GlyphArt kHalfFace = {
    "................", ".....###........", "...###..........", "..##............",
    ".##.............", ".#...##.........", "##...##.........", "#...............",
    "#...............", "#..#............", "##..#...........", ".#...###........",
    ".##.............", "..##............", "...###..........", ".....###........",
};

// The symmetry case stops before the numbers in its message, which the prefix comparison allows.
const FaceCase kFaceCases[] = {
    {"nothing drawn", GlyphArt(16, "................"), "is empty"},
    {"half a face", kHalfFace, "is not left-right symmetric: only "},
    {"the hash sign itself", kHashSign,
     "has only 2 pieces and enclosed openings, where a face with two eyes and a smile has at "
     "least 4"},
    {"a ring without eyes or smile", kRing,
     "has only 2 pieces and enclosed openings, where a face with two eyes and a smile has at "
     "least 4"},
};

INSTANTIATE_TEST_SUITE_P(Faces, PngBlocksFaceTest, ::testing::ValuesIn(kFaceCases),
                         CaseName<FaceCase>);

// ---------------------------------------------------------------- refusals of the file format

struct FormatCase {
  const char* what;
  std::function<void(TestImage&)> change;
  const char* message;
};

class PngBlocksFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PngBlocksFormatTest, RefusesAnythingButAnIndexedImageOfTheRightSize) {
  TestAssets assets;
  // Only the picture is changed; the palette and font files stay good.
  GetParam().change(assets.picture);
  // Compared in full, unlike the content cases, so the expected texts here must be complete.
  EXPECT_EQ(Refusal(assets), GetParam().message);
}

// Keeps the palette but not the drawing: the result is all index 0, which leaves the size as its
// one fault.
TestImage Resized(const TestImage& image, int width, int height) {
  TestImage resized = Blank(width, height);
  resized.palette = image.palette;
  return resized;
}

const FormatCase kFormatCases[] = {
    {"one column short", [](TestImage& s) { s = Resized(s, 319, 200); },
     "picture.png: is 319 x 200 pixels; it must be 320 x 200"},
    {"one row too many", [](TestImage& s) { s = Resized(s, 320, 201); },
     "picture.png: is 320 x 201 pixels; it must be 320 x 200"},
    {"grey",
     [](TestImage& s) {
       // The pixel bytes are now read as grey levels. The palette has to go, because a grey PNG
       // may not contain one.
       s.colour_type = PNG_COLOR_TYPE_GRAY;
       s.palette.clear();
     },
     "picture.png: is colour type 0 with bit depth 8; it must be 8-bit indexed (colour type 3, "
     "bit depth 8)"},
    {"true colour with a suggested palette",
     [](TestImage& s) { s.colour_type = PNG_COLOR_TYPE_RGB; },
     "picture.png: is colour type 2 with bit depth 8; it must be 8-bit indexed (colour type 3, "
     "bit depth 8)"},
    {"indexed with four bits a pixel",
     [](TestImage& s) {
       // Four bits can address 16 entries, so the palette is cut to that and the indices are
       // reduced to fit: sky 130 becomes 2 and frame 254 becomes 14. The file is then a valid PNG,
       // refused for its depth alone.
       s.bit_depth = 4;
       s.palette.resize(16);
       for (auto& pixel : s.pixels) pixel &= 15;
     },
     "picture.png: is colour type 3 with bit depth 4; it must be 8-bit indexed (colour type 3, "
     "bit depth 8)"},
    {"a palette one entry short",
     [](TestImage& s) {
       // A palette of 255 entries ends at index 254, so any pixel using 255 is moved to 0. That
       // leaves the palette's length as the one thing to refuse.
       s.palette.resize(255);
       for (auto& pixel : s.pixels) pixel = pixel == 255 ? 0 : pixel;
     },
     "picture.png: its palette (PLTE) has 255 entries; it must have all 256"},
};

INSTANTIATE_TEST_SUITE_P(Formats, PngBlocksFormatTest, ::testing::ValuesIn(kFormatCases),
                         CaseName<FormatCase>);

// ---------------------------------------------------------------- damaged files

struct DamageCase {
  const char* what;
  // Works on the encoded bytes, where the other tables change the image before encoding.
  std::function<void(Bytes&)> damage;
};

class PngBlocksDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PngBlocksDamageTest, RefusesADamagedFileCleanly) {
  // Convert is not used here, because the damage has to happen between encoding and conversion.
  // The picture and font are intact, so the message must name palette.png.
  Bytes palette = WritePng(GoodPaletteImage());
  GetParam().damage(palette);
  const Bytes picture = WritePng(GoodPicture());
  const Bytes font = WritePng(GoodFont());
  try {
    png_blocks::ConvertIntroAssets({"palette.png", palette}, {"picture.png", picture},
                                   {"font.png", font});
    FAIL() << "a damaged palette.png was accepted";
  } catch (const png_blocks::AssetError& refusal) {
    // The text after the bracket is left open, as it differs with the kind of damage.
    EXPECT_THAT(refusal.what(), HasSubstr("palette.png: cannot be read as a PNG file ("));
  }
}

// Meant for cutting: a size beyond the current one would append zeros instead.
void Truncate(Bytes& png, std::size_t size) { png.resize(size); }

// The fixed numbers follow the PNG layout: the signature is 8 bytes, 20 is the end of the header's
// width field, and the end chunk is 12 bytes long because it has no data. The checksum case flips
// the lowest bit of the width, turning 16 into 17, and leaves the CRC as it was.
const DamageCase kDamageCases[] = {
    {"an empty file", [](Bytes& png) { png.clear(); }},
    {"another format", [](Bytes& png) { png.assign({'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}); }},
    {"the signature alone", [](Bytes& png) { Truncate(png, 8); }},
    {"cut inside the header", [](Bytes& png) { Truncate(png, 20); }},
    {"cut inside the image data",
     [](Bytes& png) {
       const std::size_t idat = FindChunk(png, "IDAT");
       // Keeps the chunk's 8 header bytes and half of its data, so the length field promises more
       // than the file holds.
       Truncate(png, idat + 8 + ReadBigEndian(png, idat) / 2);
     }},
    {"cut before the end chunk", [](Bytes& png) { Truncate(png, png.size() - 12); }},
    {"a header whose checksum is wrong", [](Bytes& png) { png[16 + 3] ^= 1; }},
    {"image data that does not decompress",
     [](Bytes& png) {
       const std::size_t idat = FindChunk(png, "IDAT");
       // Destroys the two-byte zlib header at the start of the data. The CRC is then corrected so
       // that the checksum passes and the fault shows up in decompression.
       png[idat + 8] = 0xFF;
       png[idat + 9] = 0xFF;
       FixCrc(png, idat);
     }},
    {"no palette before the image data",
     [](Bytes& png) {
       const std::size_t plte = FindChunk(png, "PLTE");
       // Removes the whole chunk: 768 bytes for 256 entries of three, plus 12 for length, type and
       // CRC. Colour type 3 cannot be shown without it.
       png.erase(png.begin() + static_cast<std::ptrdiff_t>(plte),
                 png.begin() + static_cast<std::ptrdiff_t>(plte + 12 + 768));
     }},
};

INSTANTIATE_TEST_SUITE_P(Damage, PngBlocksDamageTest, ::testing::ValuesIn(kDamageCases),
                         CaseName<DamageCase>);

TEST(PngBlocksTest, AHugeDeclaredSizeIsRefusedBeforeAnyPixelIsRead) {
  struct Size {
    std::uint32_t width, height;
    const char* message;
  };
  // 100000 * 100000 pixels no longer fit in 32 bits, and 0x7FFFFFFF is the largest side the PNG
  // format allows.
  for (const Size& size : {Size{100000, 100000, "is 100000 x 100000 pixels"},
                           Size{0x7FFFFFFF, 16, "is 2147483647 x 16 pixels"}}) {
    SCOPED_TRACE(size.message);
    Bytes palette = WritePng(GoodPaletteImage());
    // IHDR starts at 8, so its data starts at 16 with the width, followed by the height at 20. The
    // corrected CRC makes the header valid, and the refusal must then come from the size.
    WriteBigEndian(palette, 16, size.width);
    WriteBigEndian(palette, 20, size.height);
    FixCrc(palette, 8);
    try {
      png_blocks::DecodeIndexedPng(palette, "palette.png", 16, 16);
      ADD_FAILURE() << "accepted";
    } catch (const png_blocks::AssetError& refusal) {
      // Matched exactly: the message has to give the declared size, not a complaint about image
      // data that is far too short for it.
      EXPECT_EQ(refusal.what(),
                "palette.png: " + std::string(size.message) + "; it must be 16 x 16");
    }
  }
}

// ---------------------------------------------------------------- chunks beyond an asset's needs

constexpr std::size_t kAfterHeader = 8 + 12 + 13;  // signature and IHDR

// A chunk of that type and data whose header claims declared_length bytes, with the checksum of
// what it holds.
Bytes Chunk(const std::string& type, const Bytes& data, std::uint32_t declared_length) {
  // Starts with 8 zero bytes for length and type. The type must have exactly four characters to
  // fill its place.
  Bytes chunk(8);
  WriteBigEndian(chunk, 0, declared_length);
  std::copy(type.begin(), type.end(), chunk.begin() + 4);
  chunk.insert(chunk.end(), data.begin(), data.end());
  chunk.resize(chunk.size() + 4);
  // Summed over the type and the data really held, not the declared length, which may be far
  // beyond the end of this vector.
  const auto crc = static_cast<std::uint32_t>(crc32(0, chunk.data() + 4, data.size() + 4));
  WriteBigEndian(chunk, chunk.size() - 4, crc);
  return chunk;
}

Bytes Chunk(const std::string& type, const Bytes& data) {
  return Chunk(type, data, static_cast<std::uint32_t>(data.size()));
}

// The characters of a string literal, NULs within it included.
template <std::size_t N>
Bytes Text(const char (&text)[N]) {
  // Drops just the terminating NUL. Building a string from a pointer would stop at the first NUL
  // inside, which PNG text uses as a separator.
  return Bytes(text, text + N - 1);
}

// Takes the file by value, so the caller's copy is unchanged. The new chunk goes directly behind
// IHDR, so with repeated calls the last one added comes first in the file.
Bytes WithChunkAfterHeader(Bytes png, const Bytes& chunk) {
  png.insert(png.begin() + kAfterHeader, chunk.begin(), chunk.end());
  return png;
}

struct ChunkCase {
  const char* what;
  std::string type;
  std::size_t held;        // bytes of text the file holds after the chunk header
  std::uint32_t declared;  // the length the header claims
};

// A chunk longer than any an asset needs is refused at its header, before libpng allocates for
// it or reads on: the file here ends inside the chunk, so a reader that went on would report the
// short file instead, after taking memory for all the chunk claims.
TEST(PngBlocksTest, AChunkClaimingMoreThanAnAssetNeedsIsRefusedAtItsHeader) {
  // The 2 GB claims stay just below the format's limit of 0x7FFFFFFF, so the length field itself
  // is legal. In the last case the data is all present, which shows that size alone is enough for
  // a refusal.
  const ChunkCase cases[] = {
      {"text claiming 2 GB", "tEXt", 1000, 0x7FFFFFF0},
      {"compressed text claiming 2 GB", "zTXt", 1000, 0x7FFFFFF0},
      {"international text claiming 16 MB", "iTXt", 1000, 16u << 20},
      {"a colour profile claiming 2 GB", "iCCP", 1000, 0x7FFFFFF0},
      {"a private chunk claiming 2 GB", "prIv", 1000, 0x7FFFFFF0},
      {"text of 2 MB, all there", "tEXt", 2u << 20, 2u << 20},
  };
  for (const ChunkCase& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes held = Text("Comment");
    // Keeps "Comment" and fills up with 'x' to the size the case asks for.
    held.resize(c.held, 'x');
    Bytes png = WithChunkAfterHeader(WritePng(GoodPaletteImage()), Chunk(c.type, held, c.declared));
    // Cuts the file right behind the held bytes, dropping the CRC and all later chunks: 33 + 8 +
    // 1000 = 1041 bytes are left. A chunk that is all there keeps the rest of its file.
    if (c.held < c.declared) png.resize(kAfterHeader + 8 + c.held);
    try {
      png_blocks::DecodeIndexedPng(png, "palette.png", 16, 16);
      ADD_FAILURE() << "accepted";
    } catch (const png_blocks::AssetError& refusal) {
      EXPECT_THAT(refusal.what(), HasSubstr("palette.png: cannot be read as a PNG file ("));
      // This is what tells a refusal at the header from one for a file that ended too early.
      EXPECT_THAT(refusal.what(), HasSubstr("chunk data is too large"));
    }
  }
}

// Metadata an art tool may write is skipped unread, even where libpng would find fault with it.
TEST(PngBlocksTest, MetadataChunksAreSkippedUnread) {
  const Bytes plain = WritePng(GoodPaletteImage());
  Bytes png = WithChunkAfterHeader(plain, Chunk("tEXt", Text("Software\0Paint")));
  // The iCCP data is not a zlib stream, so a reader that unpacked the profile would find it
  // broken. In prIv the small first letter marks a chunk that a decoder may ignore.
  png = WithChunkAfterHeader(png, Chunk("iCCP", Text("sRGB\0\0not a profile")));
  png = WithChunkAfterHeader(png, Chunk("prIv", Bytes(5000, 7)));
  const png_blocks::IndexedImage expected =
      png_blocks::DecodeIndexedPng(plain, "palette.png", 16, 16);
  try {
    const png_blocks::IndexedImage image = png_blocks::DecodeIndexedPng(png, "palette.png", 16, 16);
    // Comparing with the plain file shows that the extra chunks changed neither the pixels nor the
    // palette.
    EXPECT_EQ(image.pixels, expected.pixels);
    EXPECT_EQ(image.plte, expected.plte);
  } catch (const png_blocks::AssetError& refusal) {
    FAIL() << refusal.what();
  }
}

// ---------------------------------------------------------------- the generated C++ text

// The numbers of one array definition in generated source, read back.
std::vector<int> NumbersOf(const std::string& source, const std::string& name) {
  // Skips the name and the four characters of " = {", so reading starts at the first number. The
  // array has to be present in the source.
  const std::size_t open = source.find(name + " = {") + name.size() + 4;
  std::istringstream in(source.substr(open, source.find("};", open) - open));
  std::vector<int> numbers;
  int value = 0;
  // A number counts only when a character follows it, so the generated list must end with a comma;
  // without one the last value would be missing and the comparison would fail.
  char comma = 0;
  while (in >> value >> comma) numbers.push_back(value);
  return numbers;
}

TEST(PngBlocksTest, GeneratedSourceHoldsEveryByteOfTheBlocks) {
  const png_blocks::IntroBlocks blocks = Convert(TestAssets{});
  const std::string header = png_blocks::IntroAssetsHeader("a.png, b.png and c.png");
  // The sizes follow from the formats: 320 * 200 pixels, 256 entries of three levels, and 62
  // glyphs of 256 bytes.
  EXPECT_THAT(header, HasSubstr("extern const std::array<std::uint8_t, 64000> PictureData;"));
  EXPECT_THAT(header, HasSubstr("extern const std::array<std::uint8_t, 768> PaletteData;"));
  EXPECT_THAT(header, HasSubstr("extern const std::array<std::uint8_t, 15872> FontData;"));

  const std::string source = png_blocks::IntroAssetsSource(blocks, "a.png, b.png and c.png");
  EXPECT_THAT(source, HasSubstr("#include \"intro/assets/intro_assets.h\""));
  // Reads the numbers back instead of comparing text, so line breaks and spacing in the generated
  // source may change freely.
  EXPECT_EQ(NumbersOf(source, "PictureData"),
            std::vector<int>(blocks.picture.begin(), blocks.picture.end()));
  EXPECT_EQ(NumbersOf(source, "PaletteData"),
            std::vector<int>(blocks.palette.begin(), blocks.palette.end()));
  EXPECT_EQ(NumbersOf(source, "FontData"),
            std::vector<int>(blocks.font.begin(), blocks.font.end()));
}

// ---------------------------------------------------------------- the intro's own art

Bytes ReadFile(const std::filesystem::path& path) {
  // Binary mode keeps the bytes as they are on every platform. A file that cannot be opened gives
  // an empty vector, which the converter refuses as no PNG.
  std::ifstream in(path, std::ios::binary);
  return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PngBlocksTest, TheIntrosOwnArtPasses) {
  const char* source_dir = std::getenv("SCENE_SOURCE_DIR");
  // Must be an ASSERT: it ends the test before a null pointer would be made into a path.
  ASSERT_NE(source_dir, nullptr) << "the test runs with SCENE_SOURCE_DIR set by CTest";
  const std::filesystem::path assets = std::filesystem::path(source_dir) / "intro" / "assets";
  const Bytes palette = ReadFile(assets / "palette.png");
  const Bytes picture = ReadFile(assets / "picture.png");
  const Bytes font = ReadFile(assets / "font.png");
  try {
    const png_blocks::IntroBlocks blocks = png_blocks::ConvertIntroAssets(
        {"palette.png", palette}, {"picture.png", picture}, {"font.png", font});
    // The levels are unsigned, so a sum of 0 means that all three are 0 and entry 0 is black.
    EXPECT_EQ(blocks.palette[0] + blocks.palette[1] + blocks.palette[2], 0);
  } catch (const png_blocks::AssetError& refusal) {
    FAIL() << refusal.what();
  }
}

}  // namespace
