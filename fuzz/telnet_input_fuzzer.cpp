// Feeds a door's connection bytes to the telnet input filter in pieces the input chooses: no
// crash, and no command byte sequence ever comes out as keys beyond what the data allows.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/host/door/telnet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t split = data[0] % size;
  pc::TelnetInput input;
  std::vector<std::uint8_t> out;
  input.Feed({data + 1, split}, out);
  input.Feed({data + 1 + split, size - 1 - split}, out);
  if (out.size() > size) __builtin_trap();  // filtering never adds bytes
  return 0;
}
