// The one way the converter refuses an asset: an exception whose message names the file and what
// is wrong where, ready to be shown to the artist as it is.
#pragma once

#include <stdexcept>
#include <string>

namespace png_blocks {

class AssetError : public std::runtime_error {
 public:
  explicit AssetError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace png_blocks
