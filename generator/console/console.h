// The text console the generator's code calls: colours, cursor, the character writer, clearing,
// scrolling, direct cell access, the cursor's shape, keys and pauses. A thin layer over the
// emulated PC's text mode that adds the console's break check to every write and key read.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/text/text_screen.h"

// Text colour 0..31: 16 and above is foreground (v - 16) with blink. The background stays.
void SetTextColour(std::uint8_t colour);
// Background 0..7. The foreground and blink stay.
void SetBackgroundColour(std::uint8_t colour);

void ClearScreen();
void ClearToEndOfRow();
void MoveCursor(int column, int row);
int CursorColumn();
int CursorRow();

// Writes one byte, or a string of bytes, through the character writer (bytes 7, 8, 10 and 13 act).
void WriteChar(std::uint8_t byte);
void WriteText(std::string_view bytes);
// Carriage return and line feed.
void WriteLineBreak();

// BIOS cursor type: pc::kCursorVisible (0x0506) or pc::kCursorHidden (0x2607).
void SetCursorShape(std::uint16_t shape);

// Scrolls the rectangle (1-based columns and rows, inclusive) by one row; the freed row is blank
// in fill_attribute.
void ScrollUp(int left, int top, int right, int bottom, std::uint8_t fill_attribute);
void ScrollDown(int left, int top, int right, int bottom, std::uint8_t fill_attribute);

// The 2,000 cells of the screen, for direct reading and writing.
pc::TextCells& ScreenCells();

// True when a key is waiting; consumes nothing.
bool KeyPressed();
// Blocks for one key code; an extended key is 0, then its scan code on the next call.
std::uint8_t ReadKey();
// Sleeps for ms milliseconds.
void Pause(unsigned ms);
