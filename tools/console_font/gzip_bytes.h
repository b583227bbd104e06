// Console fonts are shipped gzip-compressed (.psf.gz). Undoes that through zlib; bytes without
// gzip's magic number are taken as they are (an uncompressed .psf).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace console_font {

// No console font comes near this; anything larger is refused rather than inflated.
inline constexpr std::size_t kMostUncompressedBytes = 1 << 20;

// The uncompressed bytes. Throws FontError for a damaged or truncated stream, or one that
// inflates past kMostUncompressedBytes.
std::vector<std::uint8_t> Gunzip(std::span<const std::uint8_t> bytes);

}  // namespace console_font
