// The markup writer and stripper; see markup.h.
#include "generator/console/markup.h"

#include "generator/console/console.h"
#include "pc/machine.h"

namespace {

// Carries out one escape; 0xFE ends the program there.
void RunEscape(std::uint8_t code, std::uint8_t& blink_offset) {
  if (code >= '0' && code <= '9') {
    // After "!" the offset is 16, so code 4 sets colour 20, a blinking red.
    SetTextColour(static_cast<std::uint8_t>(blink_offset + code - '0'));
  } else if (code >= 'A' && code <= 'F') {
    SetTextColour(static_cast<std::uint8_t>(blink_offset + code - 'A' + 10));
  } else if (code >= 'a' && code <= 'h') {
    // Case decides the meaning: "A" is text colour 10, while "a" is background 0 and "h"
    // background 7.
    SetBackgroundColour(static_cast<std::uint8_t>(code - 'a'));
  } else {
    switch (code) {
      // Only the offset changes here; the current colour starts or stops blinking at the next
      // colour code.
      case '!': blink_offset = 16; break;
      case 0xAD: blink_offset = 0; break;
      case '>': WriteLineBreak(); break;
      case '<': WriteChar(8); break;
      case '*': ClearScreen(); break;
      case '&': ClearToEndOfRow(); break;
      case 0xFE: pc::Exit(0);
      default: break;
    }
  }
}

}  // namespace

void WriteMarkup(std::string_view text) {
  // Starts at 0 for each text, so blinking switched on in one text does not affect the colour
  // codes of the next.
  std::uint8_t blink_offset = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    if (byte != kMarkupEscape) {
      WriteChar(byte);
    } else if (++i < text.size()) {
      RunEscape(static_cast<std::uint8_t>(text[i]), blink_offset);
    }
  }
}

std::string StripMarkup(std::string_view text) {
  // Filled with blanks first, so a short text needs no padding step afterwards.
  std::string field(kStrippedWidth, ' ');
  std::size_t position = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    if (byte == kMarkupEscape) {
      // Skips the code byte too, so a colour code's letter does not land in the field.
      ++i;
    } else if (byte != kMiddleDot) {
      // Characters past the 44th are dropped while the scan runs on, so the field keeps its width.
      if (position < kStrippedWidth) field[position] = static_cast<char>(byte);
      ++position;
    }
  }
  return field;
}
