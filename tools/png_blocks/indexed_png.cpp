// Reads indexed PNGs through libpng; see indexed_png.h.
//
// libpng reports a fatal problem by calling an error function that must not return. Ours keeps the
// message and longjmps back into ReadWithLibpng, which holds only plain pointers across the jump:
// everything the read fills in, the pixel buffer included, lives in the caller's PngRead, so the
// jump skips no destructor. The header is looked at before any pixel is read, so a file of the
// wrong shape costs nothing more than its first chunks.
//
// What libpng may allocate is kept to what the intro's assets need. The image may be no larger
// than the one wanted, and no chunk but the image data may be longer than kLargestChunkBytes: a
// chunk header that claims more is refused as soon as it is read, before any memory is taken for
// it (libpng's "benign" errors, of which that is one, are made errors). The ancillary chunks -
// text, colour profiles, metadata - are skipped unread, since the blocks use none of them.
#include "tools/png_blocks/indexed_png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "tools/png_blocks/asset_error.h"

namespace png_blocks {
namespace {

constexpr int kRequiredBitDepth = 8;
// Far above IHDR, PLTE and tRNS, and above the metadata an art tool may add and we skip.
constexpr png_alloc_size_t kLargestChunkBytes = png_alloc_size_t{1} << 20;
// libpng's count of ancillary chunks it may keep, where 1 means none.
constexpr png_uint_32 kNoStoredChunks = 1;

// The input, and everything ReadWithLibpng learns from it.
struct PngRead {
  std::span<const std::uint8_t> input;
  std::size_t position = 0;
  char libpng_message[200] = "";
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bit_depth = 0;
  int colour_type = -1;
  int palette_entries = 0;
  bool over_size_limit = false;  // the IHDR was refused for being larger than the one wanted
  std::array<std::uint8_t, kPaletteEntries * 3> plte{};
  std::vector<std::uint8_t> pixels;  // sized for the wanted image before the read
};

enum class ReadOutcome { kImage, kHeaderOnly, kDamaged };

void OnLibpngError(png_structp png, png_const_charp message) {
  auto* read = static_cast<PngRead*>(png_get_error_ptr(png));
  std::snprintf(read->libpng_message, sizeof read->libpng_message, "%s", message);
  png_longjmp(png, 1);
}

std::uint32_t ReadBigEndian(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
         std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

// libpng warns before it refuses an IHDR over the size limits. The IHDR, the first chunk, has
// passed its checksum by then, so the size it declares - at bytes 16..23 of the file - is kept
// for the refusal to name. Other warnings concern what the blocks do not use.
void OnLibpngWarning(png_structp png, png_const_charp message) {
  auto* read = static_cast<PngRead*>(png_get_error_ptr(png));
  constexpr std::size_t kIhdrSizeEnd = 24;
  if (std::strstr(message, "exceeds user limit") != nullptr && read->input.size() >= kIhdrSizeEnd) {
    read->over_size_limit = true;
    read->width = ReadBigEndian(read->input.data() + 16);
    read->height = ReadBigEndian(read->input.data() + 20);
  }
}

void ReadFromMemory(png_structp png, png_bytep destination, png_size_t length) {
  auto* read = static_cast<PngRead*>(png_get_io_ptr(png));
  if (length > read->input.size() - read->position) png_error(png, "the file ends early");
  std::memcpy(destination, read->input.data() + read->position, length);
  read->position += length;
}

bool HasWantedHeader(const PngRead& read, int width, int height) {
  return read.width == static_cast<png_uint_32>(width) &&
         read.height == static_cast<png_uint_32>(height) &&
         read.colour_type == PNG_COLOR_TYPE_PALETTE && read.bit_depth == kRequiredBitDepth &&
         read.palette_entries == kPaletteEntries;
}

// Reads the header and palette into read; if they are the wanted ones, also the pixels and the
// rest of the file up to IEND, so that a truncated or damaged ending is noticed as well.
ReadOutcome ReadWithLibpng(PngRead& read, int width, int height) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, OnLibpngError,
                                           OnLibpngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::snprintf(read.libpng_message, sizeof read.libpng_message, "out of memory");
    return ReadOutcome::kDamaged;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return ReadOutcome::kDamaged;
  }
  png_set_read_fn(png, &read, ReadFromMemory);
  png_set_user_limits(png, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height));
  png_set_chunk_malloc_max(png, kLargestChunkBytes);
  png_set_chunk_cache_max(png, kNoStoredChunks);
  png_set_benign_errors(png, 0);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(png, info);
  png_get_IHDR(png, info, &read.width, &read.height, &read.bit_depth, &read.colour_type, nullptr,
               nullptr, nullptr);
  png_colorp entries = nullptr;
  if ((png_get_PLTE(png, info, &entries, &read.palette_entries) & PNG_INFO_PLTE) == 0) {
    read.palette_entries = 0;
  }
  if (!HasWantedHeader(read, width, height)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return ReadOutcome::kHeaderOnly;
  }
  for (int i = 0; i < kPaletteEntries; ++i) {
    read.plte[3 * i] = entries[i].red;
    read.plte[3 * i + 1] = entries[i].green;
    read.plte[3 * i + 2] = entries[i].blue;
  }
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < height; ++y) png_read_row(png, read.pixels.data() + y * width, nullptr);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return ReadOutcome::kImage;
}

[[noreturn]] void RefuseHeader(const PngRead& read, std::string_view name, int width, int height) {
  const std::string file(name);
  if (read.width != static_cast<png_uint_32>(width) ||
      read.height != static_cast<png_uint_32>(height)) {
    throw AssetError(file + ": is " + std::to_string(read.width) + " x " +
                     std::to_string(read.height) + " pixels; it must be " + std::to_string(width) +
                     " x " + std::to_string(height));
  }
  if (read.colour_type != PNG_COLOR_TYPE_PALETTE || read.bit_depth != kRequiredBitDepth) {
    throw AssetError(file + ": is colour type " + std::to_string(read.colour_type) +
                     " with bit depth " + std::to_string(read.bit_depth) +
                     "; it must be 8-bit indexed (colour type 3, bit depth 8)");
  }
  throw AssetError(file + ": its palette (PLTE) has " + std::to_string(read.palette_entries) +
                   " entries; it must have all 256");
}

}  // namespace

IndexedImage DecodeIndexedPng(std::span<const std::uint8_t> png, std::string_view name, int width,
                              int height) {
  PngRead read;
  read.input = png;
  read.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  switch (ReadWithLibpng(read, width, height)) {
    case ReadOutcome::kDamaged:
      if (read.over_size_limit) RefuseHeader(read, name, width, height);
      throw AssetError(std::string(name) + ": cannot be read as a PNG file (" +
                       read.libpng_message + ")");
    case ReadOutcome::kHeaderOnly:
      RefuseHeader(read, name, width, height);
    case ReadOutcome::kImage:
      break;
  }
  IndexedImage image;
  image.name = std::string(name);
  image.width = width;
  image.height = height;
  image.plte = read.plte;
  image.pixels = std::move(read.pixels);
  return image;
}

}  // namespace png_blocks
