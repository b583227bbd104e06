// The crunched-screen decoder; see uncrunch_screen.h. One pass over the bytes, cells stored
// directly, no buffer in between.
#include "generator/screens/uncrunch_screen.h"

#include <algorithm>

namespace {

// The decoder tests byte ranges from these limits in a fixed order, so the values must keep rising
// from here to kFirstCharacter.
constexpr std::uint8_t kBackgroundCommand = 0x10;
constexpr std::uint8_t kRowCommand = 0x18;
constexpr std::uint8_t kSpaceRun = 0x19;
constexpr std::uint8_t kRun = 0x1A;
constexpr std::uint8_t kBlinkToggle = 0x1B;
constexpr std::uint8_t kFirstCharacter = 0x20;

// Stores count cells of character and attribute from cell on, the part of them on the screen.
void FillCells(pc::TextCells& screen, int cell, int count, std::uint8_t character,
               std::uint8_t attribute) {
  // Only the stored part is clipped, not the caller's position: a run of 10 from cell 1995 fills
  // 1995 to 1999, yet the caller still moves on to 2005.
  const int end = std::min(cell + count, pc::kTextCellCount);
  for (int n = std::max(cell, 0); n < end; ++n) {
    screen[2 * n] = character;
    screen[2 * n + 1] = attribute;
  }
}

}  // namespace

void UncrunchScreen(std::span<const std::uint8_t> source, pc::TextCells& screen,
                    int destination_cell, std::uint16_t length) {
  // The length is cut to the source's size because first() must not be asked for more bytes than
  // the span holds.
  const std::span<const std::uint8_t> bytes =
      source.first(std::min<std::size_t>(length, source.size()));
  std::uint8_t attribute = 0;
  int row_start = destination_cell;
  int position = destination_cell;
  std::size_t next = 0;
  while (next < bytes.size()) {
    const std::uint8_t byte = bytes[next++];
    if (byte >= kFirstCharacter) {
      FillCells(screen, position++, 1, byte, attribute);
    } else if (byte < kBackgroundCommand) {
      attribute = static_cast<std::uint8_t>((attribute & 0xF0) | byte);
    } else if (byte < kRowCommand) {
      // The mask 0x8F keeps blink (bit 7) and the foreground (bits 0 to 3): attribute 0x8E with
      // byte 0x11 becomes 0x9E.
      attribute =
          static_cast<std::uint8_t>((attribute & 0x8F) | ((byte - kBackgroundCommand) << 4));
    } else if (byte == kRowCommand) {
      // Counted from the row start, not the write position: after 85 cells from cell 0, writing
      // goes back to cell 80 and covers the overrun.
      row_start += pc::kTextColumns;
      position = row_start;
    } else if (byte == kSpaceRun) {
      if (bytes.size() - next < 1) return;
      // The stored number is one less than the run, so 0 gives 1 cell and 255 gives 256, which is
      // why the count is an int.
      const int count = bytes[next++] + 1;
      FillCells(screen, position, count, ' ', attribute);
      position += count;
    } else if (byte == kRun) {
      if (bytes.size() - next < 2) return;
      const int count = bytes[next] + 1;
      FillCells(screen, position, count, bytes[next + 1], attribute);
      position += count;
      next += 2;
    } else if (byte == kBlinkToggle) {
      attribute ^= pc::kAttributeBlink;
    }
  }
}
