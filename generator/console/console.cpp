// The generator's console over the emulated text mode; see console.h.
#include "generator/console/console.h"

#include "pc/machine.h"

void SetTextColour(std::uint8_t colour) {
  // Bit 7 of the attribute is blink, so colour 20 becomes 4 with 0x80, which is 0x84. Over an
  // attribute of 0x1F the result is 0x94: blinking red on the same blue.
  const std::uint8_t part = colour < 16 ? colour : static_cast<std::uint8_t>((colour & 15) | 0x80);
  pc::Text().attribute = static_cast<std::uint8_t>((pc::Text().attribute & 0x70) | part);
}

void SetBackgroundColour(std::uint8_t colour) {
  // The mask 0x8F keeps blink and foreground; background 1 turns 0x0F into 0x1F. Only three bits
  // are taken, so a value of 8 wraps to 0 instead of reaching the blink bit.
  pc::Text().attribute =
      static_cast<std::uint8_t>((pc::Text().attribute & 0x8F) | ((colour & 7) << 4));
}

void ClearScreen() {
  pc::CheckBreak();
  pc::ClearScreen(pc::Text());
}

void ClearToEndOfRow() {
  pc::CheckBreak();
  pc::ClearToEndOfRow(pc::Text());
}

void MoveCursor(int column, int row) { pc::MoveCursor(pc::Text(), column, row); }
int CursorColumn() { return pc::Text().cursor_column; }
int CursorRow() { return pc::Text().cursor_row; }

void WriteChar(std::uint8_t byte) {
  pc::CheckBreak();
  pc::WriteCharacter(pc::Text(), byte);
}

void WriteText(std::string_view bytes) {
  // The cast matters where char is signed: bytes from 0x80 up must arrive as 128 to 255.
  for (char c : bytes) WriteChar(static_cast<std::uint8_t>(c));
}

void WriteLineBreak() {
  WriteChar(13);
  WriteChar(10);
}

void SetCursorShape(std::uint16_t shape) { pc::Text().cursor_shape = shape; }

void ScrollUp(int left, int top, int right, int bottom, std::uint8_t fill_attribute) {
  pc::ScrollRectangleUp(pc::Text(), left, top, right, bottom, fill_attribute);
}

void ScrollDown(int left, int top, int right, int bottom, std::uint8_t fill_attribute) {
  pc::ScrollRectangleDown(pc::Text(), left, top, right, bottom, fill_attribute);
}

// A reference to the live buffer: writes through it show without moving the cursor, using the
// current attribute or checking for a break.
pc::TextCells& ScreenCells() { return pc::Text().cells; }

bool KeyPressed() { return pc::KeyWaiting(); }
std::uint8_t ReadKey() { return pc::ReadKey(); }
void Pause(unsigned ms) { pc::PauseMs(ms); }
