// The 80 x 25 text screen as the VGA draws it: 720 x 400 dots, each cell 9 x 16, the glyph's
// 8 x 16 dots from the font and a ninth column that is background, except for the line-drawing
// characters 0xC0-0xDF, which repeat their eighth dot there so that lines run on into the next
// cell. Colours are the 16 text colours of the attribute (foreground bits 0-3, background 4-6);
// bit 7 blinks the character, which then shows its background only in the blink's off phase.
// The cursor is a run of the cell's scan lines in its foreground colour, blinking on its own.
//
// Pipeline: text screen + blink phase -> DrawTextScreen -> a ScreenImage of 720 x 400 colour
// numbers 0..15 with the 16 colours -> the window scales it (pc/present/picture/sharp_scaler.h).
//
// Timing of the VGA at 70.086 Hz: the cursor toggles every 8 frames (a 16-frame period), the
// character blink every 16 (a 32-frame period).
#pragma once

#include <cstdint>

#include "pc/clock.h"
#include "pc/present/picture/screen_image.h"
#include "pc/present/picture/text_font.h"
#include "pc/text/text_screen.h"

namespace pc {

inline constexpr int kTextCellWidth = 9;
inline constexpr int kTextCellHeight = kGlyphHeight;
inline constexpr int kTextPictureWidth = kTextColumns * kTextCellWidth;    // 720
inline constexpr int kTextPictureHeight = kTextRows * kTextCellHeight;     // 400
inline constexpr Micros kCursorToggleMicros = 8 * kFrameMicros;

// Whether a character's ninth column repeats its eighth dot (the line-drawing block 0xC0-0xDF).
constexpr bool RepeatsEighthDot(std::uint8_t character) {
  return character >= 0xC0 && character <= 0xDF;
}

// What blinks shows at a moment.
struct TextBlinkPhase {
  bool characters_on = true;  // blinking characters show their glyph
  bool cursor_on = true;      // the cursor shows
  friend constexpr bool operator==(const TextBlinkPhase&, const TextBlinkPhase&) = default;
};

// The phase at a monotonic time.
TextBlinkPhase TextBlinkPhaseAt(Micros now);

// The first time after now at which either blink changes.
Micros NextTextBlinkChange(Micros now);

// The scan lines of the cell the cursor fills, first to last; none when last < first.
struct CursorScanLines {
  int first = 0;
  int last = -1;
  constexpr bool Empty() const { return last < first; }
  friend constexpr bool operator==(const CursorScanLines&, const CursorScanLines&) = default;
};

// The lines of a BIOS cursor type word (start line in the high byte, with bit 5 hiding the
// cursor; end line in the low byte). The VGA BIOS emulates the shapes of an eight-line cell, as
// programs written for any adapter set them: a line in the lower half of eight moves to the same
// place above the foot of sixteen, so 0506h underlines at lines 12-13 and 0607h at 13-14. Bit 5
// of the start line (the hidden shape 2607h) and a start after the end show no cursor.
CursorScanLines CursorLines(std::uint16_t shape);

// Draws one cell's 9 x 16 dots as colour numbers, rows pitch apart.
void DrawTextCell(const TextFont& font, std::uint8_t character, std::uint8_t foreground,
                  std::uint8_t background, std::uint8_t* dots, int pitch);

// Draws the whole screen in this blink phase into image (720 x 400, the 16 text colours).
void DrawTextScreen(const TextScreen& screen, const TextFont& font, TextBlinkPhase phase,
                    ScreenImage& image);

// True when the screen's look changes with the blink phase: a cell with the blink bit, or a
// cursor that shows.
bool TextScreenBlinks(const TextScreen& screen);

}  // namespace pc
