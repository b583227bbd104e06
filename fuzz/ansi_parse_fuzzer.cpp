// Fuzzes the .ans reader with any bytes. Whatever it accepts must crunch into a stream that
// UncrunchScreen turns back into the same cells; a mismatch stops the run.
// Run with the dictionary beside it: -dict=fuzz/ansi_parse_fuzzer.dict
#include <cstddef>
#include <cstdint>

#include "tests/tools/crunch_round_trip.h"
#include "tools/ansi_crunch/ansi_art.h"
#include "tools/ansi_crunch/crunch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ansi_crunch::ParsedArt art = ansi_crunch::ParseAnsiArt({data, size});
  if (art.error) return 0;
  const auto stream = ansi_crunch::CrunchScreen(art.cells);
  if (crunch_round_trip::FirstCellNotRestored(art.cells, stream) != -1) __builtin_trap();
  return 0;
}
