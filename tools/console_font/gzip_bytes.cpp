// gzip -> bytes through zlib; see gzip_bytes.h.
#include "tools/console_font/gzip_bytes.h"

#include <zlib.h>

#include <string>

#include "tools/console_font/font_error.h"

namespace console_font {
namespace {

// Inflates a gzip stream held in memory, one chunk at a time, and returns input without the gzip
// magic as a plain copy. The status left by the loop decides what follows: the finished bytes, the
// size error or the damage error.
constexpr int kGzipWindowBits = 15 + 16;  // the largest window, with a gzip header
constexpr std::size_t kChunkBytes = 16384;

bool HasGzipMagic(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
}

}  // namespace

std::vector<std::uint8_t> Gunzip(std::span<const std::uint8_t> bytes) {
  if (!HasGzipMagic(bytes)) return {bytes.begin(), bytes.end()};
  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) throw FontError("zlib cannot start");
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::vector<std::uint8_t> out;
  int status = Z_OK;
  while (status == Z_OK) {
    if (out.size() >= kMostUncompressedBytes) break;
    const std::size_t start = out.size();
    out.resize(start + kChunkBytes);
    stream.next_out = out.data() + start;
    stream.avail_out = static_cast<uInt>(kChunkBytes);
    status = inflate(&stream, Z_NO_FLUSH);
    // avail_out is the room inflate left unused, so this trims the vector to the bytes written:
    // with 384 left, the chunk adds 16000.
    out.resize(start + kChunkBytes - stream.avail_out);
    // Input used up before the end of the stream: the file is cut short.
    if (status == Z_BUF_ERROR || (status == Z_OK && stream.avail_in == 0 &&
                                  stream.avail_out != 0)) {
      status = Z_DATA_ERROR;
    }
  }
  // Comes before the throws below, because nothing else frees zlib's state.
  inflateEnd(&stream);
  if (status == Z_STREAM_END && out.size() <= kMostUncompressedBytes) return out;
  // Z_OK outlasts the loop only through the break at the size limit.
  if (status == Z_OK) {
    throw FontError("the font inflates past " + std::to_string(kMostUncompressedBytes) +
                    " bytes");
  }
  throw FontError("the gzip stream is damaged or cut short");
}

}  // namespace console_font
