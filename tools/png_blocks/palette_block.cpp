// The palette block and its checks; see palette_block.h.
#include "tools/png_blocks/palette_block.h"

#include <cstdlib>
#include <string>

#include "tools/png_blocks/asset_error.h"

namespace png_blocks {
namespace {

// Turns a decoded PNG palette into six-bit DAC values, after checks that make the conversion
// lossless. ConvertPalette tests the pixel layout, then the component levels, then the entries
// with fixed greys, and shifts the values down only when all have passed. CheckSamePalette stands
// apart and compares another image with the palette image. The first fault found is thrown as an
// AssetError.
constexpr int kSixBitLevels = 64;
constexpr const char* kComponentNames[] = {"red", "green", "blue"};

// The starfield's colours, fastest star first, and the grey level each must have.
struct StarGrey {
  int entry;
  int level;
};
constexpr StarGrey kStarGreys[] = {{235, 40}, {238, 34}, {241, 29}, {244, 23}, {247, 18}};

// Repeats the top two of the six bits at the bottom, so 0 stays 0 and 63 becomes 255. Level 40
// gives 160 | 2 = 162, and 162 >> 2 gives 40 back. Expects a level in 0..63.
int WrittenLevel(int level) { return (level << 2) | (level >> 4); }

std::string Triple(int a, int b, int c) {
  return "(" + std::to_string(a) + ", " + std::to_string(b) + ", " + std::to_string(c) + ")";
}

std::string StoredEntry(const IndexedImage& image, int entry) {
  return Triple(image.plte[3 * entry], image.plte[3 * entry + 1], image.plte[3 * entry + 2]);
}

void CheckLayout(const IndexedImage& image) {
  for (int y = 0; y < kPaletteImageSide; ++y) {
    for (int x = 0; x < kPaletteImageSide; ++x) {
      // Entries run row by row: pixel (3, 2) must hold 2 * 16 + 3 = 35.
      const int index = y * kPaletteImageSide + x;
      if (image.At(x, y) != index) {
        throw AssetError(image.name + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                         ") has index " + std::to_string(image.At(x, y)) +
                         "; pixel (i % 16, i / 16) must show entry i, here " +
                         std::to_string(index));
      }
    }
  }
}

void CheckWrittenLevels(const IndexedImage& image) {
  for (int i = 0; i < kPaletteEntries * 3; ++i) {
    const int stored = image.plte[i];
    // The shift recovers the one level that could have written this value. 162 gives 40, which
    // writes 162 again and passes; 160 also gives 40 and is refused.
    if (stored == WrittenLevel(stored >> 2)) continue;
    int nearest = 0;
    for (int level = 1; level < kSixBitLevels; ++level) {
      // The strict comparison keeps the lower level on a tie: 164 lies midway between 162 and 166,
      // and 162 is named.
      if (std::abs(WrittenLevel(level) - stored) < std::abs(WrittenLevel(nearest) - stored)) {
        nearest = level;
      }
    }
    // Three components per entry: i = 707 is entry 235, component 2, blue.
    throw AssetError(image.name + ": entry " + std::to_string(i / 3) + " has " +
                     kComponentNames[i % 3] + " " + std::to_string(stored) +
                     ", which is none of the VGA's 64 levels written as (v << 2) | (v >> 4); " +
                     "the nearest is " + std::to_string(WrittenLevel(nearest)) + " (level " +
                     std::to_string(nearest) + ")");
  }
}

// Refuses an entry that is not the grey of the given six-bit level; why says what needs it.
void CheckGrey(const IndexedImage& image, int entry, int level, const std::string& why) {
  const int written = WrittenLevel(level);
  for (int component = 0; component < 3; ++component) {
    if (image.plte[3 * entry + component] != written) {
      throw AssetError(image.name + ": entry " + std::to_string(entry) + " is " +
                       StoredEntry(image, entry) + "; " + why + " it must be " +
                       Triple(written, written, written) + ", VGA level " +
                       Triple(level, level, level));
    }
  }
}

}  // namespace

pc::DacRegisters ConvertPalette(const IndexedImage& palette_image) {
  CheckLayout(palette_image);
  CheckWrittenLevels(palette_image);
  CheckGrey(palette_image, 0, 0, "the screen is blank in entry 0, so");
  for (const StarGrey& grey : kStarGreys) {
    CheckGrey(palette_image, grey.entry, grey.level, "stars are drawn in it, so");
  }
  pc::DacRegisters palette{};
  for (int i = 0; i < kPaletteEntries * 3; ++i) {
    // Exact only because CheckWrittenLevels has passed; otherwise the shift would silently drop
    // low bits.
    palette[i] = static_cast<std::uint8_t>(palette_image.plte[i] >> 2);
  }
  return palette;
}

// Compares the stored eight-bit values, which is stricter than comparing levels: 160 and 162 both
// shift to 40 but still count as different. Equality also carries the palette image's own checks
// over to the other image.
void CheckSamePalette(const IndexedImage& image, const IndexedImage& palette_image) {
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    for (int component = 0; component < 3; ++component) {
      if (image.plte[3 * entry + component] != palette_image.plte[3 * entry + component]) {
        throw AssetError(image.name + ": palette entry " + std::to_string(entry) + " is " +
                         StoredEntry(image, entry) + " but " + palette_image.name + " has " +
                         StoredEntry(palette_image, entry) +
                         "; all the intro's images share one palette");
      }
    }
  }
}

}  // namespace png_blocks
