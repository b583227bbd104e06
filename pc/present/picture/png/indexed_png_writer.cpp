// Screen image -> indexed PNG through libpng; see indexed_png_writer.h.
//
// libpng reports a fatal problem (only running out of memory, once the image is checked) by a
// longjmp back into WriteWithLibpng, which holds only plain pointers across the jump: the
// output buffer lives in the caller.
#include "pc/present/picture/png/indexed_png_writer.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>

namespace pc {
namespace {

// Encodes an image as PNG bytes in memory. EncodeIndexedPng has Writable reject what cannot be
// encoded, copies the colours into a palette and hands both to WriteWithLibpng, whose output
// reaches the vector through AppendToBuffer. The check must come first: the palette array has room
// for 256 entries, and the row loop reads width times height dots without looking at the vector's
// size.
constexpr int kBitDepth = 8;
constexpr std::size_t kMaxColours = 256;

bool Writable(const ScreenImage& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  if (image.pixels.size() != static_cast<std::size_t>(image.width) *
                                 static_cast<std::size_t>(image.height)) {
    return false;
  }
  if (image.colours.empty() || image.colours.size() > kMaxColours) return false;
  // The size checks above leave at least one dot, so max_element has an element to point at.
  const std::uint8_t highest = *std::max_element(image.pixels.begin(), image.pixels.end());
  // Colour numbers count from 0: with 16 colours a highest dot of 15 passes and 16 fails.
  return highest < image.colours.size();
}

void AppendToBuffer(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void Flush(png_structp) {}

bool WriteWithLibpng(const ScreenImage& image, const png_color* palette,
                     std::vector<std::uint8_t>& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // A null info stands for either creation failing; the destroy call accepts a png that is itself
  // null.
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Must precede the calls below: an error in one of them returns here with a nonzero value, and
  // the caller then discards the partly filled out.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendToBuffer, Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), kBitDepth, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, static_cast<int>(image.colours.size()));
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, image.pixels.data() + static_cast<std::size_t>(y) *
                                                 static_cast<std::size_t>(image.width));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodeIndexedPng(const ScreenImage& image) {
  if (!Writable(image)) return std::nullopt;
  png_color palette[kMaxColours] = {};
  for (std::size_t i = 0; i < image.colours.size(); ++i) {
    palette[i] = {image.colours[i].r, image.colours[i].g, image.colours[i].b};
  }
  std::vector<std::uint8_t> out;
  if (!WriteWithLibpng(image, palette, out)) return std::nullopt;
  return out;
}

}  // namespace pc
