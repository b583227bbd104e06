// Text screen -> 720 x 400 dots; see text_mode_picture.h.
#include "pc/present/picture/text_mode_picture.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "pc/text/text_blink.h"
#include "pc/text/text_palette.h"

namespace pc {
namespace {

// Bit 5 of the start line's byte. It lies outside kLineMask, so it must be tested before the lines
// are masked out.
constexpr std::uint16_t kCursorOffBit = 0x2000;
constexpr int kLineMask = 0x1F;
// An eight-line cell's lines from here down move to the foot of the sixteen-line cell.
constexpr int kEmulatedLowerHalf = 4;
constexpr int kEmulatedLines = 8;
constexpr int kEmulationShift = kTextCellHeight - kEmulatedLines - 1;

// Built once, on the first call. Entry n is TextColour(n), so the colour numbers stored as dots
// index it directly.
const std::vector<Rgb>& TextColours() {
  static const std::vector<Rgb> colours = [] {
    std::vector<Rgb> all;
    for (int colour = 0; colour < 16; ++colour) all.push_back(TextColour(colour));
    return all;
  }();
  return colours;
}

}  // namespace

TextBlinkPhase TextBlinkPhaseAt(Micros now) {
  // Worked out from the time alone, with no state kept: the cursor is on in even-numbered toggle
  // intervals, starting with the one at time 0.
  return {BlinkVisible(now), (now / kCursorToggleMicros) % 2 == 0};
}

// The character blink's period is twice the cursor's, so each of its changes is one of the
// cursor's.
Micros NextTextBlinkChange(Micros now) {
  static_assert(kBlinkToggleMicros == 2 * kCursorToggleMicros);
  // Always later than now: a time exactly on a change gives the following one, so a caller waiting
  // for it moves forward.
  return (now / kCursorToggleMicros + 1) * kCursorToggleMicros;
}

CursorScanLines CursorLines(std::uint16_t shape) {
  if ((shape & kCursorOffBit) != 0) return {};
  int first = shape >> 8 & kLineMask;
  int last = shape & kLineMask;
  if (first < kEmulatedLines && last < kEmulatedLines) {
    if (first >= kEmulatedLowerHalf) first += kEmulationShift;
    if (last >= kEmulatedLowerHalf) last += kEmulationShift;
  }
  // The mask lets through lines up to 31. Only the end is clamped, so a start below the cell's
  // foot is then greater than the end and gives no cursor.
  last = std::min(last, kTextCellHeight - 1);
  if (first > last) return {};
  return {first, last};
}

void DrawTextCell(const TextFont& font, std::uint8_t character, std::uint8_t foreground,
                  std::uint8_t background, std::uint8_t* dots, int pitch) {
  // A scan line's eight dots at once: each set bit of the glyph's byte becomes a byte of ones.
  static const std::array<std::uint64_t, 256> kSpread = [] {
    std::array<std::uint64_t, 256> spread{};
    for (int bits = 0; bits < 256; ++bits) {
      std::uint8_t bytes[kGlyphWidth];
      for (int x = 0; x < kGlyphWidth; ++x) {
        bytes[x] = (bits >> (kGlyphWidth - 1 - x) & 1) != 0 ? 0xFF : 0x00;
      }
      // Bytes are laid out in dot order and moved by memcpy both here and when drawn, so the
      // leftmost dot comes first in memory whatever the machine's byte order.
      std::memcpy(&spread[static_cast<std::size_t>(bits)], bytes, sizeof bytes);
    }
    return spread;
  }();
  constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
  // The multiplication repeats the colour number in all eight bytes: 0x07 becomes
  // 0x0707070707070707.
  const std::uint64_t ink = kEveryByte * foreground;
  const std::uint64_t paper = kEveryByte * background;
  const bool repeats = RepeatsEighthDot(character);
  for (int row = 0; row < kTextCellHeight; ++row, dots += pitch) {
    const std::uint8_t bits = GlyphRow(font, character, row);
    const std::uint64_t mask = kSpread[bits];
    const std::uint64_t line = (ink & mask) | (paper & ~mask);
    std::memcpy(dots, &line, sizeof line);
    // The eight-byte write above stops short of the ninth dot, which is set separately on each
    // line.
    dots[kGlyphWidth] = repeats && (bits & 1) != 0 ? foreground : background;
  }
}

void DrawTextScreen(const TextScreen& screen, const TextFont& font, TextBlinkPhase phase,
                    ScreenImage& image) {
  image.width = kTextPictureWidth;
  image.height = kTextPictureHeight;
  image.pixels.resize(static_cast<std::size_t>(kTextPictureWidth * kTextPictureHeight));
  image.colours = TextColours();
  std::uint8_t* const dots = image.pixels.data();
  for (int cell = 0; cell < kTextCellCount; ++cell) {
    const std::uint8_t attribute = CellAttribute(screen, cell);
    const std::uint8_t foreground = attribute & 0x0F;
    // Three bits only, because bit 7 is the blink: attribute 0x9E is colour 14 on 1, blinking.
    const std::uint8_t background = attribute >> 4 & 0x07;
    const bool hidden = (attribute & kAttributeBlink) != 0 && !phase.characters_on;
    // Cell 81 is row 1, column 1, so its first dot is at 1 * 16 * 720 + 1 * 9 = 11529.
    std::uint8_t* const place = dots + (cell / kTextColumns) * kTextCellHeight * kTextPictureWidth +
                                (cell % kTextColumns) * kTextCellWidth;
    // A hidden character is drawn in its background colour, which blanks all nine columns without
    // a separate path.
    DrawTextCell(font, CellCharacter(screen, cell), hidden ? background : foreground, background,
                 place, kTextPictureWidth);
  }
  // The cursor's position counts from 1. One outside the screen is not drawn, as its dots would
  // fall outside its cell row or the image.
  if (!phase.cursor_on || screen.cursor_column < 1 || screen.cursor_column > kTextColumns ||
      screen.cursor_row < 1 || screen.cursor_row > kTextRows) {
    return;
  }
  const CursorScanLines lines = CursorLines(screen.cursor_shape);
  const int cell = CellIndex(screen.cursor_column, screen.cursor_row);
  const std::uint8_t colour = CellAttribute(screen, cell) & 0x0F;
  // Drawn after all the cells, which would otherwise cover it. A hidden shape gives last < first,
  // so the loop does not run.
  for (int line = lines.first; line <= lines.last; ++line) {
    std::uint8_t* const row = dots + ((screen.cursor_row - 1) * kTextCellHeight + line) *
                                         kTextPictureWidth +
                              (screen.cursor_column - 1) * kTextCellWidth;
    std::fill_n(row, kTextCellWidth, colour);
  }
}

bool TextScreenBlinks(const TextScreen& screen) {
  if (ScreenHasBlinkingCells(screen)) return true;
  // Goes through CursorLines, as the drawing does, so that 2607h or a start after the end does not
  // count as blinking.
  return !CursorLines(screen.cursor_shape).Empty();
}

}  // namespace pc
