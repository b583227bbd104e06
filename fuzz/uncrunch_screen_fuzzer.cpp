// Fuzzes UncrunchScreen with any bytes: the first two give the length (little endian), the next
// two the destination cell (modulo 2,000), the rest is the stream. The screen is a heap block of
// exactly 4,000 bytes and the stream ends where the input ends, so AddressSanitizer catches a
// write past the last cell or a read past the bytes.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "generator/screens/uncrunch_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const auto length = static_cast<std::uint16_t>(data[0] | (data[1] << 8));
  const int destination = (data[2] | (data[3] << 8)) % pc::kTextCellCount;
  const auto screen = std::make_unique<pc::TextCells>();
  UncrunchScreen({data + 4, size - 4}, *screen, destination, length);
  return 0;
}
