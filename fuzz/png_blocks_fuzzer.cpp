// Fuzzes the intro's PNG reader and asset checks with any bytes. The first byte picks the file
// the rest is read as - palette.png, picture.png or font.png, each with its own size and checks -
// and, in its top bit, whether every chunk's checksum is repaired first, so that mutations get
// past the CRC and reach the compressed pixels and the checks instead of all stopping at a
// checksum error. A refusal is a normal outcome; a crash, a sanitizer report, or a block that
// breaks what its checks promise stops the run, and so does an input that makes the reader take
// more memory than the intro's assets ever need.
// Run with the dictionary beside it and tight memory limits:
//   -dict=fuzz/png_blocks_fuzzer.dict -rss_limit_mb=256 -malloc_limit_mb=128
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/png_blocks/asset_error.h"
#include "tools/png_blocks/font_block.h"
#include "tools/png_blocks/indexed_png.h"
#include "tools/png_blocks/palette_block.h"
#include "tools/png_blocks/picture_block.h"

namespace {

std::uint32_t ReadBigEndian(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
         std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

// Rewrites the CRC of every whole chunk after the eight-byte signature.
void RepairChunkCrcs(std::vector<std::uint8_t>& png) {
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const std::uint32_t length = ReadBigEndian(&png[at]);
    if (length > png.size() - at - 12) return;
    const auto crc = static_cast<std::uint32_t>(crc32(0, &png[at + 4], length + 4));
    for (int i = 0; i < 4; ++i) {
      png[at + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
    at += 12 + length;
  }
}

void Convert(int file, const std::vector<std::uint8_t>& png) {
  using namespace png_blocks;
  switch (file) {
    case 0: {
      const pc::DacRegisters palette = ConvertPalette(
          DecodeIndexedPng(png, "palette.png", kPaletteImageSide, kPaletteImageSide));
      if (std::any_of(palette.begin(), palette.end(), [](std::uint8_t v) { return v > 63; })) {
        __builtin_trap();
      }
      break;
    }
    case 1:
      ConvertPicture(DecodeIndexedPng(png, "picture.png", pc::kVgaWidth, pc::kVgaHeight));
      break;
    default: {
      const FontBlock font =
          ConvertFont(DecodeIndexedPng(png, "font.png", kFontImageWidth, kGlyphSide));
      auto outside_greys = [](std::uint8_t v) { return v != 0 && (v < 226 || v > 238); };
      if (std::any_of(font.begin(), font.end(), outside_greys)) {
        __builtin_trap();
      }
      break;
    }
  }
}

}  // namespace

// AddressSanitizer holds freed memory back in a quarantine of 256 MB by default, which alone
// fills a 256 MB resident limit after some thousand inputs; a smaller one keeps what the run
// measures to what the reader takes.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=32"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::uint8_t> png(data + 1, data + size);
  if ((data[0] & 0x80) != 0) RepairChunkCrcs(png);
  try {
    Convert((data[0] & 0x7F) % 3, png);
  } catch (const png_blocks::AssetError&) {
  }
  return 0;
}
